// The official pages and the instructions index the client's windows open,
// seeded with the demo.
#include "server/pages/official_pages.h"
#include "server/seed/demo_seed.h"
#include "server/store/files.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>

using namespace server_test;

namespace {

TEST(OfficialPagesTest, SeedingServesBothAddressesAsHtml) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  // The first address is the official pages and the second is the instructions index. Both are 404
  // before seeding, so the 200 after it comes from seedDemo.
  const char* const addresses[] = {"/vornnc/qindice.htm", "/html/brenvo/pags/instrucs/qindex.htm"};
  for (const char* address : addresses)
    EXPECT_EQ(get(server, address).status, 404) << address;
  vornsrv::seedDemo(server.store(), "ana");
  for (const char* address : addresses) {
    const Reply reply = get(server, address);
    EXPECT_EQ(reply.status, 200) << address;
    EXPECT_TRUE(reply.contentType.starts_with("text/html")) << address;
    EXPECT_TRUE(reply.body.starts_with("<!DOCTYPE html>")) << address;
  }
  // A title found on each page tells the two apart, so neither address is serving the other page's
  // file.
  EXPECT_NE(get(server, addresses[0]).body.find("Páginas oficiais do VORN script"),
            std::string::npos);
  EXPECT_NE(get(server, addresses[1]).body.find("Instruções de programação"), std::string::npos);
}

// A page the operator wrote is not put back by the next seeding.
TEST(OfficialPagesTest, SeedingKeepsAPageThatIsThere) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "pw");
  const std::string own = "<!DOCTYPE html><p>Nossas páginas</p>";
  // The file exists before either seeding. The second seeding shows a repeat keeps it too, and the
  // index address still answers, so the other page is seeded as usual.
  vornsrv::writeFileAtomic(vornsrv::officialPagesFile(server.store().layout()), own);
  vornsrv::seedDemo(server.store(), "ana");
  vornsrv::seedDemo(server.store(), "ana");
  EXPECT_EQ(get(server, "/vornnc/qindice.htm").body, own);
  EXPECT_EQ(get(server, "/html/brenvo/pags/instrucs/qindex.htm").status, 200);
}

} // namespace
