// Signing a program file of the vornnc/ folder with the data folder's key.
#include "server/release/release_signing.h"
#include "server/store/layout.h"
#include "tests/server/server_client.h"
#include "tests/support/temp_dir.h"
#include "updater/core/release_signature.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

class ReleaseSigningTest : public ::testing::Test {
protected:
  // create() builds the data folder's subfolders before each test, so program() paths can be
  // written at once.
  ReleaseSigningTest() : layout(data.path()) { layout.create(); }
  std::string program(const std::string& name) const { return layout.programDir() + "/" + name; }
  test_support::TempDir data{"vornsrv-sign"};
  vornsrv::DataLayout layout;
};

// signProgramFile returns the public key as hex and leaves NAME.sig beside the program. The
// signature is checked against that returned key.
TEST_F(ReleaseSigningTest, TheSignatureBesideTheProgramVerifiesWithThePrintedKey) {
  writeFile(program("VORNscript"), "new client");
  const std::string hex = vornsrv::signProgramFile(layout, "VORNscript");
  const auto key = parseReleaseKey(hex);
  ASSERT_TRUE(key);
  EXPECT_EQ(checkRelease(key, "new client", readFile(program("VORNscript.sig"))),
            ReleaseCheck::Accepted);
  // The key is made once, readable by its owner alone, and signs again.
  EXPECT_EQ(fs::status(layout.releaseKey()).permissions(), fs::perms(0600));
  writeFile(program("vornupd"), "updater");
  // The same hex from a second signing shows that the existing key file is read again, not
  // replaced.
  EXPECT_EQ(vornsrv::signProgramFile(layout, "vornupd"), hex);
  EXPECT_EQ(checkRelease(key, "updater", readFile(program("vornupd.sig"))), ReleaseCheck::Accepted);
}

TEST_F(ReleaseSigningTest, OnlyAPlainNameOfAFileThatIsThereIsSigned) {
  writeFile(program("empty"), "");
  writeFile(layout.root() + "/outside", "bytes");
  // Each of these throws: a missing name, an empty file, a path out of the folder, an empty name,
  // the dot names, and "arqs".
  for (const char* name : {"missing", "empty", "../outside", "", ".", "..", "arqs"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(vornsrv::signProgramFile(layout, name), std::runtime_error);
  }
  // No key file exists afterwards, so every refusal comes before a key is made, and nothing is
  // signed outside the folder.
  EXPECT_FALSE(fs::exists(layout.releaseKey()));
  EXPECT_FALSE(fs::exists(layout.root() + "/outside.sig"));
}

// A key file that does not parse makes signing throw. The file keeps its bytes and no signature is
// written.
TEST_F(ReleaseSigningTest, AKeyFileThatHoldsNoKeyIsNeitherUsedNorReplaced) {
  writeFile(program("VORNscript"), "new client");
  writeFile(layout.releaseKey(), "not a key\n");
  EXPECT_THROW(vornsrv::signProgramFile(layout, "VORNscript"), std::runtime_error);
  EXPECT_EQ(readFile(layout.releaseKey()), "not a key\n");
  EXPECT_FALSE(fs::exists(program("VORNscript.sig")));
}

// The server hands out the program and its signature, never the key.
TEST(ReleaseServingTest, TheSignatureIsServedAndTheKeyIsNot) {
  test_support::VornsrvProcess server;
  server.putProgramFile("VORNscript", "new client");
  const vornsrv::DataLayout layout(server.dataDir());
  const auto key = parseReleaseKey(vornsrv::signProgramFile(layout, "VORNscript"));
  const server_test::Reply signature = server_test::get(server, "/vornnc/VORNscript.sig");
  EXPECT_EQ(signature.status, 200);
  EXPECT_EQ(checkRelease(key, "new client", signature.body), ReleaseCheck::Accepted);
  // The key under the data root stays out of reach even through paths that climb out of a served
  // folder with "..".
  for (const char* path : {"/release.key", "/vornnc/../release.key", "/html/../release.key"})
    EXPECT_EQ(server_test::get(server, path).status, 404) << path;
}

} // namespace
