// Names an author types: each kind of bad name is refused with its own
// text, never "Erro no servidor!", and nothing is kept under it.
#include "tests/server/authoring_server.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using server_test::postFile;
using server_test::scriptPath;
using srv_test::AuthoringServer;

// Each constant is joined to an otherwise good name, so a refusal can only come from that one
// sequence.
const std::string kRlo = "\xE2\x80\xAE";     // U+202E, right-to-left override
const std::string kIsolate = "\xE2\x81\xA6"; // U+2066
const std::string kC1 = "\xC2\x85";          // U+0085, a C1 control
const std::string kBadUtf8 = "\xC3\x28";
const std::string kOverlong = "\xC0\xAF";

// Each test starts with the account ana, password segredo, owning the adventure cas, so requests
// signed as ana reach an adventure that exists.
class NamesTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    server.ownedAdventure(owner, "cas", "A_Casa");
  }
  // Signs up through mobNwUsr.php with a fixed password and returns the bare reply body, so each
  // case is judged only by the exact text the server sends back.
  std::string newAccount(const std::string& login) {
    return server.getRaw(scriptPath("mobNwUsr.php", {{"Login", login}, {"Senha", "s1"}}));
  }

  AuthoringServer server;
  vornsrv::Account owner;
};

// One refused input: label names the case in a failure message, value is what is sent and reply is
// the whole text expected back.
struct Case {
  const char* label;
  std::string value;
  const char* reply;
};

TEST_F(NamesTest, EachKindOfBadNameGetsItsText) {
  const char* const badLogin =
      "Login inválido! Use letras, algarismos, \".\", \"-\", \"_\" ou \"@\".";
  // Every unreadable or invisible character gets the same login text, length gets its own, and ANA
  // is refused as a duplicate of ana, so logins are compared without letter case.
  const Case logins[] = {
      {"bidi override", "ana" + kRlo + "gpj", badLogin},
      {"C1 control", "ana" + kC1, badLogin},
      {"invalid UTF-8", "ana" + kBadUtf8, badLogin},
      {"overlong UTF-8", "ana" + kOverlong, badLogin},
      {"too long", std::string(17, 'a'), "Login muito longo! Use até 16 caracteres."},
      {"other letter case", "ANA", "Este login já existe!"},
  };
  for (const auto& c : logins)
    EXPECT_EQ(newAccount(c.value), c.reply) << c.label;
  // An accented but well-formed login is accepted, which shows the refusals above come from the
  // bad sequences and not from anything outside ASCII.
  EXPECT_EQ(newAccount("joão"), "Conta criada! Já pode logar.");

  // Here the C1 control leads the name instead of trailing it, so the whole name is checked and
  // not just its end.
  const Case scripts[] = {
      {"bidi isolate", "sala" + kIsolate, "Nome de script inválido!"},
      {"invalid UTF-8", "sala" + kBadUtf8, "Nome de script inválido!"},
      {"C1 control", kC1 + "sala", "Nome de script inválido!"},
      {"too long", std::string(101, 's'), "Nome de script muito longo!"},
  };
  for (const auto& c : scripts)
    EXPECT_EQ(server.get("mobNwScp.php", "ana", "&Pfx=cas" + AuthoringServer::pair("Scp", c.value)),
              c.reply)
        << c.label;
  // None of the refused creations may leave a script in cas.
  EXPECT_EQ(server.store().scriptNames("cas").size(), 0u);

  // The 5000-character name must come back as the length refusal and not as a failure while the
  // file is being written.
  const Case files[] = {
      {"bidi override", "foto" + kRlo + "gnp.exe", "Nome de arquivo inválido!"},
      {"invalid UTF-8", "foto" + kBadUtf8 + ".png", "Nome de arquivo inválido!"},
      {"longer than a file system takes", std::string(5000, 'f') + ".png",
       "Nome de arquivo muito longo!"},
  };
  for (const auto& c : files) {
    // The upload is a multipart POST with the credentials in the query; Arq carries the file name
    // under test, and the part's bytes play no part in the result.
    const auto reply = postFile(server.process(),
                                "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=segredo&Pfx=cas" +
                                    AuthoringServer::pair("Arq", c.value),
                                "Img", "bytes");
    EXPECT_EQ(reply.body, c.reply) << c.label;
  }
  // None of the refused uploads may leave a file in cas.
  EXPECT_EQ(server.store().adventureFiles("cas").size(), 0u);

  // The reserved prefix pags is refused in all three spellings, so the prefix comparison ignores
  // letter case.
  for (const std::string pfx : {"pags", "PAGS", "Pags"})
    EXPECT_EQ(server.get("scpNwAdv.php", "ana", "&Pfx=" + pfx + "&Nom=Sons&Idx=" + owner.idx),
              "Este prefixo é reservado! Escolha outro.")
        << pfx;
  // After the refusals, no adventure exists under the reserved prefix.
  EXPECT_FALSE(server.store().adventure("pags"));
}

// The cas folder is replaced by a link to a directory outside the data folder. Uploading, listing
// and the public path must all ignore what lies behind it.
TEST_F(NamesTest, AnAdventureFolderThatLinksOutOfTheDataFolderIsNeitherWrittenNorListed) {
  test_support::TempDir outside("vornsrv-outside");
  const std::string folder = server.store().layout().adventureDir("cas");
  fs::remove_all(folder);
  fs::create_directory_symlink(outside.path(), folder);
  // The file is named like one of the adventure's files, so the listing or the public path would
  // show it if either followed the link.
  std::ofstream(outside.path() + "/cas-segredo.txt") << "not the server's";
  const auto reply = postFile(
      server.process(), "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=segredo&Pfx=cas&Arq=x.png",
      "Img", "bytes");
  EXPECT_EQ(reply.body, "Pasta da aventura inválida!");
  EXPECT_FALSE(fs::exists(outside.path() + "/cas-x.png"));
  // A bare Ok means the listing found no file to name.
  EXPECT_EQ(server.get("mobLsArq.php", "ana", "&Pfx=cas"), "Ok");
  EXPECT_EQ(server_test::get(server.process(), "/html/brenvo/cas/cas-segredo.txt").status, 404);
}

// The 077 mask keeps only the group and other permission bits, so zero means only the owner can
// read or write the folder, the database or its -wal file.
TEST(DataFolderTest, TheFolderAndTheDatabaseAreTheServerUsersAlone) {
  test_support::TempDir parent("vornsrv-modes");
  const std::string root = parent.path() + "/dados";
  vornsrv::Store store(root);
  store.addAccount("ana", "segredo");
  struct stat info {};
  ASSERT_EQ(::stat(root.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
  for (const auto& file : {store.layout().database(), store.layout().database() + "-wal"}) {
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
    EXPECT_EQ(info.st_mode & 077, 0u) << file;
  }
}

} // namespace
