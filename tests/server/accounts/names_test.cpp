// Names an author types: each kind of bad name is refused with its own
// text, never "Erro no servidor!", and nothing is kept under it.
#include "tests/server/authoring_server.h"
#include "tests/server/store_seed.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using server_test::postFile;
using server_test::scriptPath;
using srv_test::AuthoringServer;

// These are spliced into otherwise valid names. The last two are the cases' invalid and overlong
// UTF-8 byte sequences.
const std::string kRlo = "\xE2\x80\xAE";     // U+202E, right-to-left override
const std::string kIsolate = "\xE2\x81\xA6"; // U+2066
const std::string kC1 = "\xC2\x85";          // U+0085, a C1 control
const std::string kBadUtf8 = "\xC3\x28";
const std::string kOverlong = "\xC0\xAF";

// Ana owns the adventure with prefix "cas", so requests with Pfx=cas and her pair are hers to
// make. newAccount returns the raw reply body of a sign-up that uses password "s1".
class NamesTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    server.ownedAdventure(owner, "cas", "A_Casa");
  }
  std::string newAccount(const std::string& login) {
    return server.getRaw(scriptPath("mobNwUsr.php", {{"Login", login}, {"Senha", "s1"}}));
  }

  AuthoringServer server;
  vornsrv::Account owner;
};

// A label for failure messages, the name sent, and the exact reply text expected for it.
struct Case {
  const char* label;
  std::string value;
  const char* reply;
};

// After each group, the test checks that nothing was stored under a refused name: no script or
// file in "cas" and no adventure "pags". Seventeen letters get the too-long text, not the invalid
// one, so length is judged on its own.
TEST_F(NamesTest, EachKindOfBadNameGetsItsText) {
  const char* const badLogin =
      "Login inválido! Use letras, algarismos, \".\", \"-\", \"_\" ou \"@\".";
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
  // "joão" is accepted, so non-ASCII letters alone are not what the login rule refuses.
  EXPECT_EQ(newAccount("joão"), "Conta criada! Já pode logar.");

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
  // Neither the 101-character name nor the names with bad bytes left a script behind.
  EXPECT_EQ(server.store().scriptNames("cas").size(), 0u);

  const Case files[] = {
      {"bidi override", "foto" + kRlo + "gnp.exe", "Nome de arquivo inválido!"},
      {"invalid UTF-8", "foto" + kBadUtf8 + ".png", "Nome de arquivo inválido!"},
      {"longer than a file system takes", std::string(5000, 'f') + ".png",
       "Nome de arquivo muito longo!"},
  };
  // Files go up as a post to mobPtImg.php with the name in Arq. The 5000-character name gets the
  // length text, not a server error.
  for (const auto& c : files) {
    const auto reply = postFile(server.process(),
                                "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=segredo&Pfx=cas" +
                                    AuthoringServer::pair("Arq", c.value),
                                "Img", "bytes");
    EXPECT_EQ(reply.body, c.reply) << c.label;
  }
  EXPECT_EQ(server.store().adventureFiles("cas").size(), 0u);

  // The reserved prefix is refused in all three letter cases, and no adventure "pags" is made.
  for (const std::string pfx : {"pags", "PAGS", "Pags"})
    EXPECT_EQ(server.get("scpNwAdv.php", "ana", "&Pfx=" + pfx + "&Nom=Sons&Idx=" + owner.idx),
              "Este prefixo é reservado! Escolha outro.")
        << pfx;
  EXPECT_FALSE(server.store().adventure("pags"));
}

const std::string kZeroWidth = "\xE2\x80\x8B";               // U+200B
const std::string kNoBreak = "\xC2\xA0";                     // U+00A0
const std::string kSoftHyphen = "\xC2\xAD";                  // U+00AD
const std::string kIdeographic = "\xE3\x80\x80";             // U+3000
const std::string kAcute = "\xCC\x81";                       // U+0301, combining
const std::string kTilde = "\xCC\x83";                       // U+0303, combining
const std::string kCyrillicA = "\xD0\xB0";                   // U+0430
const std::string kCyrillicO = "\xD0\xBE";                   // U+043E
const std::string kCyrillicEs = "\xD1\x81";                  // U+0441
const std::string kCyrillicIe = "\xD0\xB5";                  // U+0435
const std::string kDotAbove = "\xCC\x87";                    // U+0307, combining
const std::string kFullWidthOb = "\xEF\xBD\x8F\xEF\xBD\x82"; // U+FF4F U+FF42

// The exact reply texts the look-alike tests expect. Invisible, mixed-script and taken are
// separate answers, so a row shows which rule fired.
const char* const kInvisibleLogin =
    "Login inválido! Ele não pode ter caracteres invisíveis, de formatação nem espaços especiais.";
const char* const kMixedLogin = "Login inválido! Use letras comuns de uma só escrita, algarismos, "
                                "\".\", \"-\", \"_\" ou \"@\".";
const char* const kLoginTaken = "Este login já existe!";
const char* const kInvisibleScript = "Nome de script inválido! Ele não pode ter caracteres "
                                     "invisíveis, de formatação nem espaços especiais.";
const char* const kInvisibleObject = "Nome de objeto inválido! Ele não pode ter caracteres "
                                     "invisíveis, de formatação nem espaços especiais.";
const char* const kObjectTaken = "Já existe um objeto com este nome!";

// Beside "zoé", "alice", "ace", the object "ob_1" and "café", and the
// script "salão": names that look like them, or like nothing, are refused
// with a text that says why, and nothing is made under them.
TEST_F(NamesTest, LookAlikeAndInvisibleNamesAreRefusedWithTheirText) {
  // The seeded logins, script and two objects are what the look-alike names are compared against.
  // The snapshot of logins is later compared whole, so any sign-up that slipped through would
  // change it.
  server.account("zoé", "z1");
  server.account("alice", "a1");
  server.account("ace", "c1");
  server.account("admin", "d1");
  server.account("john", "j1");
  server.store().putScript("cas", "salão", "x");
  const auto newObject = [&](const std::string& name) {
    return server.get("scpNwObj.php", "ana", "&Pfx=cas" + AuthoringServer::pair("Nome", name));
  };
  ASSERT_EQ(newObject("ob_1"), "Ok");
  ASSERT_EQ(newObject("café"), "Ok");
  const std::vector<std::string> logins = server.store().logins();

  // A name that matches an existing one after folding gets the taken text, not the invalid one.
  // Examples are "zoe" with a combining acute against "zoé", an all-Cyrillic word against "ace",
  // and a dot above an i or j against "admin", "alice" or "john". Cyrillic mixed with Latin, or
  // full-width letters, get kMixedLogin instead.
  const Case signUps[] = {
      {"decomposed", "zoe" + kAcute, kLoginTaken},
      {"other letter case, not ASCII", "ZOÉ", kLoginTaken},
      {"zero-width space", "zoe" + kZeroWidth, kInvisibleLogin},
      {"Cyrillic a among Latin", kCyrillicA + "lice", kMixedLogin},
      {"all Cyrillic, alike", kCyrillicA + kCyrillicEs + kCyrillicIe, kLoginTaken},
      {"soft hyphen", "al" + kSoftHyphen + "ice", kInvisibleLogin},
      {"full-width", "\xEF\xBD\x9A\xEF\xBD\x8F\xEF\xBD\x85", kMixedLogin},
      {"zero-width space alone", kZeroWidth, kInvisibleLogin},
      {"no-break space alone", kNoBreak, kInvisibleLogin},
      {"dot above on i", "admi" + kDotAbove + "n", kLoginTaken},
      {"dot above on i, again", "ali" + kDotAbove + "ce", kLoginTaken},
      {"dot above on j", "j" + kDotAbove + "ohn", kLoginTaken},
  };
  for (const auto& c : signUps)
    EXPECT_EQ(newAccount(c.value), c.reply) << c.label;
  EXPECT_EQ(server.store().logins(), logins);

  // A Cyrillic o followed by "b 1" is taken by "ob_1", so the blank and the underscore compare
  // alike here. "cafi" with a dot above is accepted because nothing stored matches it. "cafi"
  // alone then collides with it, so the rows' order matters.
  const Case objects[] = {
      {"zero-width space", "ob_1" + kZeroWidth, kInvisibleObject},
      {"no-break space", "ob" + kNoBreak + "1", kInvisibleObject},
      {"ideographic space", "ob" + kIdeographic + "1", kInvisibleObject},
      {"decomposed", "cafe" + kAcute, kObjectTaken},
      {"Cyrillic o", kCyrillicO + "b 1", kObjectTaken},
      {"full-width", kFullWidthOb + " 1", kObjectTaken},
      {"full-width, digit too", kFullWidthOb + "_\xEF\xBC\x91", kObjectTaken},
      {"dot above on i", "cafi" + kDotAbove, "Ok"},
      {"dot above on i, beside it", "cafi", kObjectTaken},
      {"underscore alone", "_", "Nome de objeto inválido!"},
  };
  for (const auto& c : objects)
    EXPECT_EQ(newObject(c.value), c.reply) << c.label;
  // Exactly three objects exist: the one made in the table and the two seeded. No refused row
  // added one.
  EXPECT_EQ(server.store().objectNames("cas"),
            (std::vector<std::string>{"cafi" + kDotAbove, "café", "ob_1"}));

  // A lone blank gets the empty-name text, while lone invisible characters get kInvisibleScript.
  // The decomposed "salão" collides with the seeded script.
  const Case scripts[] = {
      {"blank alone", " ", "Defina um nome para o script!"},
      {"zero-width space alone", kZeroWidth, kInvisibleScript},
      {"no-break space alone", kNoBreak, kInvisibleScript},
      {"trailing blank", "sala ",
       "Nome de script inválido! Ele não pode começar nem terminar com espaço."},
      {"decomposed", "sala" + kTilde + "o", "Já existe este script!"},
  };
  for (const auto& c : scripts)
    EXPECT_EQ(server.get("mobNwScp.php", "ana", "&Pfx=cas" + AuthoringServer::pair("Scp", c.value)),
              c.reply)
        << c.label;
  EXPECT_EQ(server.store().scriptNames("cas"), std::vector<std::string>{"salão"});

  // Both adventure rows use the new prefix "nova". Afterwards no adventure exists under it.
  const Case adventures[] = {
      {"zero-width space", "Casa" + kZeroWidth,
       "Nome de aventura inválido! Ele não pode ter "
       "caracteres invisíveis, de formatação nem "
       "espaços especiais."},
      {"leading blank", " Casa",
       "Nome de aventura inválido! Ele não pode começar nem terminar com espaço."},
  };
  for (const auto& c : adventures)
    EXPECT_EQ(server.get("scpNwAdv.php", "ana",
                         "&Pfx=nova&Idx=" + owner.idx + AuthoringServer::pair("Nom", c.value)),
              c.reply)
        << c.label;
  EXPECT_FALSE(server.store().adventure("nova"));
}

// Letters or marks by their category, nothing on the screen: a name with
// one would show as the name without it.
TEST_F(NamesTest, ADefaultIgnorableCharacterInANewNameIsRefused) {
  const struct {
    const char* label;
    std::string character;
  } ignorables[] = {
      {"Hangul filler U+3164", "\xE3\x85\xA4"},
      {"Hangul choseong filler U+115F", "\xE1\x85\x9F"},
      {"Hangul jungseong filler U+1160", "\xE1\x85\xA0"},
      {"half-width Hangul filler U+FFA0", "\xEF\xBE\xA0"},
      {"variation selector U+FE00", "\xEF\xB8\x80"},
      {"variation selector U+FE0F", "\xEF\xB8\x8F"},
      {"variation selector U+E0100", "\xF3\xA0\x84\x80"},
      {"variation selector U+E01EF", "\xF3\xA0\x87\xAF"},
  };
  const std::string pfx = "&Pfx=cas";
  // Each character is tried in three places: at the end of a login, at the end of an object name,
  // and at the start of a script name. All three must get their invisible-character text.
  for (const auto& c : ignorables) {
    EXPECT_EQ(newAccount("bia" + c.character), kInvisibleLogin) << c.label;
    EXPECT_EQ(
        server.get("scpNwObj.php", "ana", pfx + AuthoringServer::pair("Nome", "ob" + c.character)),
        kInvisibleObject)
        << c.label;
    EXPECT_EQ(
        server.get("mobNwScp.php", "ana", pfx + AuthoringServer::pair("Scp", c.character + "sala")),
        kInvisibleScript)
        << c.label;
  }
  EXPECT_FALSE(server.store().account("bia"));
  EXPECT_TRUE(server.store().objectNames("cas").empty());
  EXPECT_TRUE(server.store().scriptNames("cas").empty());
}

// New names are kept composed, however they were typed.
TEST_F(NamesTest, ANewNameIsKeptComposed) {
  // The sign-up typed with a combining acute is found under the composed "josé". The script and
  // object likewise come back only in composed form.
  EXPECT_EQ(newAccount("jose" + kAcute), "Conta criada! Já pode logar.");
  EXPECT_TRUE(server.store().account("josé"));
  EXPECT_EQ(server.get("mobNwScp.php", "ana",
                       "&Pfx=cas" + AuthoringServer::pair("Scp", "sala" + kTilde + "o")),
            "Ok");
  EXPECT_EQ(server.store().scriptNames("cas"), std::vector<std::string>{"salão"});
  EXPECT_EQ(server.get("scpNwObj.php", "ana",
                       "&Pfx=cas" + AuthoringServer::pair("Nome", "cafe" + kAcute)),
            "Ok");
  EXPECT_EQ(server.store().objectNames("cas"), std::vector<std::string>{"café"});
}

// Names kept from before these rules are still read, stored into, renamed
// and deleted under the name they have.
TEST_F(NamesTest, AStoredNameThatBreaksTheNewRulesStaysUsable) {
  // putScript writes straight to the store, skipping the request checks. This keeps names the new
  // rules refuse: a trailing blank, and a no-break space alone.
  server.store().putScript("cas", "sala ", "antes");
  server.store().putScript("cas", kNoBreak, "espaço");
  const auto scriptCall = [&](const std::string& script, const std::string& name,
                              const std::string& rest = "") {
    return server.get(script, "ana", "&Pfx=cas" + AuthoringServer::pair("Scp", name) + rest);
  };
  EXPECT_EQ(scriptCall("qncGtScp.php", "sala "), "Ok\r\nantes");
  EXPECT_EQ(server.post("qncPtScp.php", "ana", "&Pfx=cas" + AuthoringServer::pair("Scp", "sala "),
                        "texto", "depois"),
            "Ok");
  // The text written before the rename moves with it: after the rename and the delete, only "sala"
  // is left, and it holds "depois".
  EXPECT_EQ(scriptCall("scpRnScp.php", "sala ", AuthoringServer::pair("Nvs", "sala")), "Ok");
  EXPECT_EQ(scriptCall("scpDtScp.php", kNoBreak), "Ok");
  EXPECT_EQ(server.store().scriptNames("cas"), std::vector<std::string>{"sala"});
  EXPECT_EQ(*server.store().script("cas", "sala"), "depois");
}

// The adventure folder is replaced by a link to a folder outside the data. The upload is refused
// with "Pasta da aventura inválida!" and no file is written outside. The listing holds only "Ok",
// and the public path to the outside file answers 404.
TEST_F(NamesTest, AnAdventureFolderThatLinksOutOfTheDataFolderIsNeitherWrittenNorListed) {
  test_support::TempDir outside("vornsrv-outside");
  const std::string folder = server.store().layout().adventureDir("cas");
  fs::remove_all(folder);
  fs::create_directory_symlink(outside.path(), folder);
  std::ofstream(outside.path() + "/cas-segredo.txt") << "not the server's";
  const auto reply = postFile(
      server.process(), "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=segredo&Pfx=cas&Arq=x.png",
      "Img", "bytes");
  EXPECT_EQ(reply.body, "Pasta da aventura inválida!");
  EXPECT_FALSE(fs::exists(outside.path() + "/cas-x.png"));
  EXPECT_EQ(server.get("mobLsArq.php", "ana", "&Pfx=cas"), "Ok");
  EXPECT_EQ(server_test::get(server.process(), "/html/brenvo/cas/cas-segredo.txt").status, 404);
}

// A folder from before look-alike names were one name: its tables have no
// skeleton columns and hold an impostor login and an impostor object. It
// opens, twice; both accounts still log in, both objects are listed and
// read, the older of each keeps the name, and no further look-alike gets in.
TEST(DataFolderTest, AnOldFolderWithLookAlikeNamesOpensAndKeepsEveryRow) {
  // Builds the old layout by dropping the skeleton indexes and columns. It then inserts a
  // Cyrillic-a copy of ana, reusing her pwhash so "segredo" works for it, with index 9001, and a
  // Cyrillic-o copy of "ob_1".
  test_support::TempDir dir("vornsrv-alike");
  {
    vornsrv::Store store(dir.path());
    server_test::addAnaAndHerAdventure(store);
    ASSERT_TRUE(store.addObject("cas", "ob_1"));
    vornsrv::Db db(store.layout().database());
    db.exec("DROP INDEX accounts_login_skeleton");
    db.exec("ALTER TABLE accounts DROP COLUMN login_skeleton");
    db.exec("DROP INDEX objects_shown_skeleton");
    db.exec("ALTER TABLE objects DROP COLUMN shown_skeleton");
    db.exec("INSERT INTO accounts(login, pwhash, idx, account_no, created) "
            "SELECT '" +
            kCyrillicA + "na', pwhash, '9001', '9001', created FROM accounts");
    db.exec("INSERT INTO objects(pfx, name) VALUES('cas', '" + kCyrillicO + "b_1')");
  }
  std::string database;
  // The folder is opened twice, so whatever the store does on opening an old folder must also work
  // on a folder it has already opened.
  for (int opening = 0; opening < 2; ++opening) {
    vornsrv::Store store(dir.path());
    database = store.layout().database();
    EXPECT_TRUE(store.checkLogin("ana", "segredo"));
    EXPECT_TRUE(store.checkLogin(kCyrillicA + "na", "segredo"));
    // A further look-alike of "ana" is refused even though two alike logins already exist. "ob 1"
    // is refused as an object the same way.
    EXPECT_THROW(store.addAccount("an" + kCyrillicA, "x"), vornsrv::StoreError);
    EXPECT_EQ(store.objectNames("cas"), (std::vector<std::string>{"ob_1", kCyrillicO + "b_1"}));
    EXPECT_TRUE(store.object("cas", kCyrillicO + "b_1"));
    EXPECT_FALSE(store.addObject("cas", "ob 1"));
  }
  // After both openings, exactly one object row has legacy_alike set: the Cyrillic one. So "ob_1",
  // inserted first, keeps the name.
  vornsrv::Db db(database);
  vornsrv::Stmt marked(db, "SELECT name FROM objects WHERE legacy_alike <> 0");
  ASSERT_TRUE(marked.step());
  EXPECT_EQ(marked.text(0), kCyrillicO + "b_1");
  EXPECT_FALSE(marked.step());
}

// addAccount makes the store write before the checks. The folder, the database and its -wal file
// must all exist with no group or other permission bits, which is what masking with 077 tests.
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
