/*
 * Checks the exact bytes MultipartBody builds for a text field and for a file field. It also
 * checks that adding a missing file throws with the path in the message, and that a
 * default-constructed body gets a random boundary. The expected bodies are written out byte for
 * byte, so any change to header order, line ends or the closing boundary breaks them.
 */
#include "platform/core/multipart.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::MultipartBody;

TEST(MultipartTest, TextFieldLayout) {
  MultipartBody body("B");
  // A CR LF inside the value is copied unchanged. The part then ends with its own CR LF before the
  // closing "--B--".
  body.addFormField("texto", "linha 1\r\nlinha 2");
  EXPECT_EQ(body.contentType(), "multipart/form-data; boundary=B");
  EXPECT_EQ(body.bytes(), "--B\r\n"
                          "Content-Disposition: form-data; name=\"texto\"\r\n"
                          "\r\n"
                          "linha 1\r\nlinha 2\r\n"
                          "--B--\r\n");
}

TEST(MultipartTest, FileFieldCarriesFullPathAndBinaryBytes) {
  test_support::TempDir dir;
  const std::string path = dir.file("som.wav");
  // The length 9 is given so the NUL byte is kept. With the CR LF and high bytes, it shows the
  // file content goes in unaltered.
  const std::string bytes("RIFF\0\r\n\xff\x80", 9);
  test_support::writeFile(path, bytes);
  MultipartBody body("XyZ");
  body.addFile("Img", path, "image/jpg");
  // The filename carries the full path as given, not just the base name.
  EXPECT_EQ(body.bytes(), "--XyZ\r\n"
                          "Content-Disposition: form-data; name=\"Img\"; filename=\"" +
                              path +
                              "\"\r\n"
                              "Content-Type: image/jpg\r\n"
                              "Content-Transfer-Encoding: binary\r\n"
                              "\r\n" +
                              bytes +
                              "\r\n"
                              "--XyZ--\r\n");
}

TEST(MultipartTest, MissingFileFailsWhenAdded) {
  test_support::TempDir dir;
  const std::string path = dir.file("missing.jpg");
  MultipartBody body("B");
  try {
    body.addFile("Img", path, "image/jpg");
    FAIL() << "no error raised";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

TEST(MultipartTest, DefaultBoundaryIsRandomHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string boundary = MultipartBody().boundary();
    // 24 characters: eight dashes followed by 16 lowercase hex digits.
    ASSERT_EQ(boundary.size(), 24u);
    EXPECT_EQ(boundary.substr(0, 8), "--------");
    EXPECT_EQ(boundary.find_first_not_of("0123456789abcdef", 8), std::string::npos);
    seen.insert(boundary);
  }
  // Twenty draws must give twenty different boundaries.
  EXPECT_EQ(seen.size(), 20u);
}

} // namespace
