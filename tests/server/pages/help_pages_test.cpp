// The context help's pages in the script folder, seeded with the demo.
#include "script_words/help_pages.h"
#include "server/pages/help_pages.h"
#include "server/seed/demo_seed.h"
#include "server/store/files.h"
#include "tests/server/server_client.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace server_test;

namespace {

std::string helpPath(const std::string& name) {
  return "/vornnc/fkolm/" + vornsrv::percentEncode(name) + ".htm";
}

// Every name the help can ask for is served from the file of that very
// name: "#", "?", "<", "+" and "$" travel encoded and are read literally.
TEST(HelpPagesTest, SeedingServesAPageForEveryName) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  EXPECT_EQ(get(server, helpPath("goto")).status, 404);
  vornsrv::seedDemo(server.store(), "ana");
  for (const std::string& name : checker::helpPageNames()) {
    const Reply reply = get(server, helpPath(name));
    ASSERT_EQ(reply.status, 200) << name;
    EXPECT_TRUE(reply.contentType.starts_with("text/html")) << name;
    EXPECT_TRUE(reply.body.starts_with("<!DOCTYPE html>")) << name;
  }
  const struct {
    const char* name;
    const char* title;
  } literal[] = {
      {"ifreg#", "<title>ifreg#</title>"}, {"aquitem?", "<title>aquitem?</title>"},
      {"ifreg-", "<title>ifreg-</title>"}, {"box[<", "<title>box[&lt;</title>"},
      {"naoeh", "<title>naoeh</title>"},   {"0fig", "<title>0fig</title>"},
  };
  for (const auto& page : literal)
    EXPECT_NE(get(server, helpPath(page.name)).body.find(page.title), std::string::npos)
        << page.name;
  // Unencoded, the "#" ends the path and the page is another one.
  EXPECT_EQ(get(server, "/vornnc/fkolm/ifreg").status, 404);
}

// A page the operator wrote is not put back by the next seeding.
TEST(HelpPagesTest, SeedingKeepsAPageThatIsThere) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  const std::string own = "<!DOCTYPE html><p>Nossa ajuda do goto</p>";
  const auto& layout = server.store().layout();
  std::filesystem::create_directories(layout.scriptDir());
  vornsrv::writeFileAtomic(vornsrv::helpPageFile(layout, "goto"), own);
  vornsrv::seedDemo(server.store(), "ana");
  vornsrv::seedDemo(server.store(), "ana");
  EXPECT_EQ(get(server, helpPath("goto")).body, own);
  EXPECT_EQ(get(server, helpPath("fim")).status, 200);
}

} // namespace
