// The reader of multipart/form-data bodies, the form every upload and every
// stored text arrives in.
#include "server/http/multipart.h"

#include <gtest/gtest.h>

using namespace vornsrv;

namespace {

// Each case gives the boundary the content type yields. Type and parameter names match whatever
// their case, other parameters such as charset are skipped, and a quoted value is unquoted with
// its inner space kept. A missing or empty boundary gives nullopt, and so does a type that is not
// multipart even with a boundary.
TEST(MultipartTest, TheBoundaryComesFromAMultipartContentTypeOnly) {
  const struct {
    const char* contentType;
    std::optional<std::string> boundary;
  } cases[] = {
      {"multipart/form-data; boundary=XyZ", "XyZ"},
      {"Multipart/Form-Data; charset=utf-8; boundary=\"a b\"", "a b"},
      {"multipart/form-data", std::nullopt},
      {"multipart/form-data; boundary=", std::nullopt},
      {"text/plain; boundary=XyZ", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(multipartBoundary(c.contentType), c.boundary) << c.contentType;
}

TEST(MultipartTest, FieldsAndFilesAreReadWhole) {
  // The CRLF before each delimiter belongs to the delimiter, so "PNG\r\n--XyZ" yields "PNG". The
  // "vazio" part's blank line is followed at once by that CRLF, so its content is empty. Header
  // names match in any case, and a filename is kept with its path as sent.
  const std::string body =
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"texto\"\r\n\r\n"
      "linha 1\r\nlinha 2\r\n--XY\r\n"
      "--XyZ\r\n"
      "content-disposition: form-data; name=\"Img\"; filename=\"C:/a/b.png\"\r\n"
      "Content-Type: image/png\r\n\r\n"
      "PNG\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"vazio\"\r\n\r\n"
      "\r\n--XyZ--\r\n";
  const auto parts = parseMultipart(std::string_view(body.data(), body.size()), "XyZ");
  ASSERT_TRUE(parts);
  // Parts are found by their name field, here three of them.
  ASSERT_EQ(parts->size(), 3u);
  // A line like a boundary, but not this one, is content.
  EXPECT_EQ(parts->find("texto")->second.content, "linha 1\r\nlinha 2\r\n--XY");
  const FormPart& image = parts->find("Img")->second;
  EXPECT_EQ(image.filename, "C:/a/b.png");
  EXPECT_EQ(image.contentType, "image/png");
  EXPECT_EQ(image.content, "PNG");
  EXPECT_EQ(parts->find("vazio")->second.content, "");
}

TEST(MultipartTest, ABinaryPartKeepsEveryByte) {
  std::string bytes;
  // All 256 byte values, NUL, CR, LF and '-' among them, must pass through untouched.
  for (int i = 0; i < 256; ++i)
    bytes += static_cast<char>(i);
  const std::string body =
      "preamble\r\n--B\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n" + bytes + "\r\n--B--";
  const auto parts = parseMultipart(body, "B");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->find("f")->second.content, bytes);
}

TEST(MultipartTest, ABodyOutOfTheFormatIsRefused) {
  // In order, these are refused: no bytes, no delimiter, no closing delimiter, headers with no
  // blank line after them, a Content-Disposition with no name, and other text on the delimiter's
  // line.
  const char* cases[] = {
      "",
      "no boundary at all",
      "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nno closing boundary",
      "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\nno blank line\r\n--XyZ--",
      "--XyZ\r\nContent-Disposition: form-data\r\n\r\nno name\r\n--XyZ--",
      "--XyZ garbage after the boundary",
  };
  for (const char* body : cases)
    EXPECT_FALSE(parseMultipart(body, "XyZ")) << body;
  // No parts at all is a body in the format.
  EXPECT_TRUE(parseMultipart("--XyZ--\r\n", "XyZ"));
}

} // namespace
