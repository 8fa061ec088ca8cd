// Files served from disk: what a Range header asks of them, and that a range
// reads only its own bytes.
#include "server/endpoints/file_reply.h"
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace vornsrv;

namespace {

using Kind = RangeRequest::Kind;

TEST(RangeTest, OneRangeIsServedAndAnythingElseGetsTheWholeFile) {
  const struct {
    const char* header;
    Kind kind;
    uint64_t first;
    uint64_t length;
  } cases[] = {
      {"", Kind::Whole, 0, 0},
      {"bytes=0-0", Kind::Part, 0, 1},
      {"bytes=10-19", Kind::Part, 10, 10},
      {"bytes=90-", Kind::Part, 90, 10},
      {"bytes=95-200", Kind::Part, 95, 5},
      {"bytes=-5", Kind::Part, 95, 5},
      {"bytes=-500", Kind::Part, 0, 100},
      {"bytes=100-", Kind::Unsatisfiable, 0, 0},
      {"bytes=-0", Kind::Unsatisfiable, 0, 0},
      {"bytes=0-1,5-6", Kind::Whole, 0, 0},
      {"bytes=9-3", Kind::Whole, 0, 0},
      {"bytes=a-b", Kind::Whole, 0, 0},
      {"bytes=1-2x", Kind::Whole, 0, 0},
      {"items=0-1", Kind::Whole, 0, 0},
      {"bytes=-", Kind::Whole, 0, 0},
  };
  for (const auto& c : cases) {
    const RangeRequest range = readRange(c.header, 100);
    EXPECT_EQ(range.kind, c.kind) << c.header;
    if (c.kind == Kind::Part) {
      EXPECT_EQ(range.first, c.first) << c.header;
      EXPECT_EQ(range.length, c.length) << c.header;
    }
  }
}

// Counted by the bytes the server process read: a range of a large file
// costs its own bytes, not the file's.
TEST(RangeTest, ARangeOfALargeFileReadsOnlyItsBytes) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  server.addAdventure("cas", "A_Casa", "ana");
  std::string picture(20u << 20, 'p');
  picture.replace(picture.size() / 2, 4, "MEIO");
  server.putFile("cas", "grande.png", picture);
  httplib::Client client("127.0.0.1", server.port());
  server_test::waitPatiently(client);
  const uint64_t before = server_test::bytesReadBy(server.pid());
  const std::string middle = std::to_string(picture.size() / 2);
  const auto one =
      client.Get("/html/brenvo/cas/cas-grande.png", {{"Range", "bytes=" + middle + "-" + middle}});
  const uint64_t read = server_test::bytesReadBy(server.pid()) - before;
  ASSERT_TRUE(one);
  EXPECT_EQ(one->status, 206);
  EXPECT_EQ(one->body, "M");
  EXPECT_EQ(one->get_header_value("Content-Range"),
            "bytes " + middle + "-" + middle + "/" + std::to_string(picture.size()));
  EXPECT_LT(read, 1u << 20) << "the whole file was read for one byte";
  // The whole file is still sent whole.
  const auto whole = client.Get("/html/brenvo/cas/cas-grande.png");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body, picture);
  const auto past = client.Get("/html/brenvo/cas/cas-grande.png",
                               {{"Range", "bytes=" + std::to_string(picture.size()) + "-"}});
  ASSERT_TRUE(past);
  EXPECT_EQ(past->status, 416);
}

// A range past the first chunk's size is read on from its own offset in
// every chunk, not from the file's start: bytes that differ at each place
// show where each came from.
TEST(RangeTest, ARangeLongerThanAChunkComesFromItsOwnBytes) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  server.addAdventure("cas", "A_Casa", "ana");
  std::string picture(1u << 20, '\0');
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<char>((i * 7 + i / 251) % 256);
  server.putFile("cas", "grande.png", picture);
  httplib::Client client("127.0.0.1", server.port());
  server_test::waitPatiently(client);
  const uint64_t first = 100000;
  const uint64_t length = 300000; // more than four chunks
  const auto part = client.Get(
      "/html/brenvo/cas/cas-grande.png",
      {{"Range", "bytes=" + std::to_string(first) + "-" + std::to_string(first + length - 1)}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  ASSERT_EQ(part->body.size(), length);
  EXPECT_TRUE(part->body == picture.substr(first, length))
      << "the range's bytes came from elsewhere";
}

} // namespace
