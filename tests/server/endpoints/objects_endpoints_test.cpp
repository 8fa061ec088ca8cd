// The objects page and the file deletion over HTTP: who may change what,
// and what each refusal leaves behind.
#include "server/endpoints/http_server.h"
#include "tests/server/authoring_server.h"
#include "tests/support/reply_texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using srv_test::AuthoringServer;
using test_support::kBadLogin;
using test_support::kNotEditor;
using vornsrv::texts::kBadFileName;
namespace fs = std::filesystem;

// Replies are compared as whole strings, so each constant must match the server's text byte for
// byte, accents and punctuation included.
constexpr const char* kTaken = "Já existe um objeto com este nome!";
constexpr const char* kBadName = "Nome de objeto inválido!";
constexpr const char* kNoObject = "Objeto não encontrado!";
// Refusal for names that could act as a path: exactly "." or "..", or any name holding a slash or
// a backslash; the cases ".", "..", "a/b", "a\\b" and "../x" all get it.
constexpr const char* kPathLike =
    "Nome de objeto inválido! Ele não pode ser \".\" nem \"..\" nem conter \"/\" ou \"\\\".";

// Ana owns "cast" with the object "chave velha"; Bia edits it; Rui edits
// nothing.
class ObjectsTest : public ::testing::Test {
protected:
  // Bia becomes an editor of cast only through addEditor, and Rui owns rui1 alone, so he has no
  // right on cast; the object is put straight into the store, with only its name and start place
  // set.
  void SetUp() override {
    ana = server.account("ana", "pw1");
    bia = server.account("bia", "pw2");
    rui = server.account("rui", "pw3");
    server.ownedAdventure(ana, "cast", "Castelo");
    server.ownedAdventure(rui, "rui1", "Do_Rui");
    server.store().addEditor("cast", bia.id);
    vornsrv::GameObject key;
    key.name = "chave velha";
    key.startPlace = "sala";
    server.store().putObject("cast", key);
  }

  // Idx is fixed at 1 here; pair adds the Nome parameter from the raw name, so blanks, tabs and
  // line breaks reach the server through it.
  std::string create(const std::string& name, const std::string& login = "ana") {
    return server.get("scpNwObj.php", login,
                      "&Pfx=cast" + AuthoringServer::pair("Nome", name) + "&Idx=1");
  }
  // scpPtObj.php and scpPtObx.php take the same four fields, so one helper serves both and the
  // script is chosen by the caller.
  std::string storeSet(const std::string& script, const std::string& name, const std::string& loc,
                       const std::string& shp, const std::string& dcr,
                       const std::string& login = "ana") {
    return server.get(script, login,
                      "&Pfx=cast" + AuthoringServer::pair("Nome", name) +
                          AuthoringServer::pair("Loc", loc) + AuthoringServer::pair("Shp", shp) +
                          AuthoringServer::pair("Dcr", dcr));
  }
  // Always read as Ana; the reply has six value lines after Ok, and each unset value comes back as
  // a single blank.
  std::string details(const std::string& name) {
    return server.get("scpGtObj.php", "ana",
                      "&Pfx=cast&Idx=1" + AuthoringServer::pair("Nome", name));
  }
  std::string remove(const std::string& name, const std::string& login = "ana",
                     const std::string& pfx = "cast") {
    // The prefix can be changed so that other owners' prefixes and path-like prefixes reach the
    // same request.
    return server.get("mobDtArq.php", login, "&Pfx=" + pfx + AuthoringServer::pair("Arq", name));
  }
  bool stored(const std::string& pfx, const std::string& name) {
    // Looks at the disk, not at an HTTP reply, so a refusal that still deleted the file would show
    // here.
    return fs::exists(server.store().layout().adventureFile(pfx, name));
  }

  AuthoringServer server;
  vornsrv::Account ana, bia, rui;
};

// A name that differs only in case is another object; one that shows like
// a listed name (blanks and "_" look the same in the list) is not.
TEST_F(ObjectsTest, NewObjectsAndTheirRefusals) {
  // Rows run in order on one server, so earlier rows set up later ones: after Ana's "lanterna",
  // Bia's "Lanterna" is new (case differs) but her "lanterna" is taken; "chave_velha" is taken
  // because "chave velha" shows that way in the list.
  const struct {
    const char* name;
    const char* login;
    const char* reply;
  } cases[] = {
      {"lanterna", "ana", "Ok"},       {"Lanterna", "bia", "Ok"},
      {"lanterna", "bia", kTaken},     {"chave velha", "ana", kTaken},
      {"chave_velha", "ana", kTaken},  {"", "ana", "Defina um nome!!!"},
      {"faca\ncega", "ana", kBadName}, {"tab\tx", "ana", kBadName},
      {" espada", "ana", kBadName},    {"espada_", "ana", kBadName},
      {"espada", "rui", kNotEditor},   {".", "ana", kPathLike},
      {"..", "ana", kPathLike},        {"a/b", "ana", kPathLike},
      {"a\\b", "ana", kPathLike},      {"../x", "ana", kPathLike},
  };
  for (const auto& c : cases)
    EXPECT_EQ(create(c.name, c.login), c.reply) << c.name << " by " << c.login;
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpNwObj.php?Login=ana&Senha=errada&Pfx=cast&Nome=arco"),
            kBadLogin);
  // Blanks show as "_", and "Lanterna" sorts first since capitals come before lower-case letters
  // in byte order.
  EXPECT_EQ(server.get("qncLsObj.php", "ana", "&Pfx=cast"),
            "Ok\r\nLanterna\r\nchave_velha\r\nlanterna");
  // A new object's six fields are all empty, each sent as one blank.
  EXPECT_EQ(details("lanterna"), "Ok\r\n \r\n \r\n \r\n \r\n \r\n ");
}

// Two names that show alike ("ob 7", "ob_7") sent at the same moment, the
// one sent first changing with each pair: one is created, the other refused,
// and the list shows the name once.
TEST_F(ObjectsTest, NamesThatShowAlikeSentTogetherMakeOneObject) {
  // Worker w takes i = w, w+4, w+8 and so on, so each i from 0 to 159 runs once across the 4
  // workers.
  constexpr int kPairs = 160;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&, w] {
      for (int i = w; i < kPairs; i += 4) {
        const std::string number = std::to_string(i);
        std::string names[] = {"ob " + number, "ob_" + number}, replies[2];
        // Odd numbers swap the pair, so "ob_" goes first on odd i and "ob " on even i, and neither
        // spelling is always the first sent.
        if (i % 2)
          std::swap(names[0], names[1]);
        // One create runs on a new thread while the worker sends the other at once, so the two
        // requests overlap.
        std::thread first([&] { replies[0] = create(names[0]); });
        replies[1] = create(names[1]);
        first.join();
        EXPECT_TRUE((replies[0] == "Ok" && replies[1] == kTaken) ||
                    (replies[0] == kTaken && replies[1] == "Ok"))
            << names[0] << ": " << replies[0] << " / " << replies[1];
      }
    });
  for (auto& worker : workers)
    worker.join();
  // Both spellings show as "ob_i", so a count of one for each i means no pair made two objects.
  const auto listed = server_test::lines(server.get("qncLsObj.php", "ana", "&Pfx=cast"));
  for (int i = 0; i < kPairs; ++i)
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "ob_" + std::to_string(i)), 1) << i;
}

// Each set changes alone; the description keeps the "_" it came with, and
// the object is found under the name the list shows.
TEST_F(ObjectsTest, EachSetIsStoredAndReadBack) {
  // The trailing "_" of "uma_chave_" is stored as sent and comes back unchanged.
  EXPECT_EQ(storeSet("scpPtObj.php", "chave velha", "porao", "chave.png", "uma_chave_"), "Ok");
  EXPECT_EQ(details("chave velha"), "Ok\r\nporao\r\nchave.png\r\numa_chave_\r\n \r\n \r\n ");
  // Sent by Bia as editor; this set fills lines four to six (jogador, a blank for the empty shape,
  // no_bolso) and leaves the first three as scpPtObj left them.
  EXPECT_EQ(storeSet("scpPtObx.php", "chave velha", "jogador", "", "no_bolso", "bia"), "Ok");
  EXPECT_EQ(details("chave velha"),
            "Ok\r\nporao\r\nchave.png\r\numa_chave_\r\njogador\r\n \r\nno_bolso");
}

TEST_F(ObjectsTest, RefusedStoresChangeNothing) {
  const struct {
    const char* script;
    const char* name;
    const char* loc;
    const char* shp;
    const char* login;
    const char* reply;
  } cases[] = {
      {"scpPtObj.php", "faca", "sala", "", "ana", kNoObject},
      {"scpPtObx.php", "", "sala", "", "ana", kNoObject},
      {"scpPtObj.php", "chave velha", "sala", "", "rui", kNotEditor},
      {"scpPtObx.php", "chave velha", "sala", "../x.png", "ana", kBadFileName},
      {"scpPtObj.php", "chave velha", "sala", "sub/x.png", "ana", kBadFileName},
      {"scpPtObx.php", "chave velha", "sala\r\nporao", "", "ana",
       "Valor inválido em Loc! Nada foi gravado."},
  };
  // Snapshot taken once; every refused row must leave the details exactly as they were here.
  const std::string before = details("chave velha");
  for (const auto& c : cases) {
    EXPECT_EQ(storeSet(c.script, c.name, c.loc, c.shp, "x", c.login), c.reply) << c.script;
    EXPECT_EQ(details("chave velha"), before) << c.script;
  }
  EXPECT_EQ(server.getRaw("/vornnc/fkolm/scpPtObj.php?Login=ana&Senha=errada&Pfx=cast"
                          "&Nome=chave+velha&Loc=a&Shp=&Dcr="),
            kBadLogin);
}

TEST_F(ObjectsTest, DeletesOneFileOfTheAdventuresFolder) {
  server.store().putAdventureFile("cast", "sala.png", "png");
  server.store().putAdventureFile("cast", "porta.mp3", "mp3");
  EXPECT_EQ(remove("sala.png", "bia"), "Ok");
  EXPECT_FALSE(stored("cast", "sala.png"));
  // Each remaining file is listed behind the adventure's prefix and a hyphen.
  EXPECT_EQ(server.get("mobLsArq.php", "ana", "&Pfx=cast"), "Ok\r\ncast-porta.mp3");
  // A second deletion of the same name finds nothing.
  EXPECT_EQ(remove("sala.png"), "Arquivo não encontrado!");
}

TEST_F(ObjectsTest, RefusedDeletionsKeepEveryFile) {
  server.store().putAdventureFile("cast", "sala.png", "png");
  server.store().putAdventureFile("rui1", "mapa.png", "png");
  // The traversal row names Rui's file as the list would show it, one folder up; it and the other
  // malformed names get kBadFileName.
  const struct {
    const char* name;
    const char* login;
    const char* reply;
  } cases[] = {
      {"sala.png", "rui", kNotEditor},     {"../rui1/rui1-mapa.png", "ana", kBadFileName},
      {"..", "ana", kBadFileName},         {"", "ana", kBadFileName},
      {"sala.png\n", "ana", kBadFileName},
  };
  for (const auto& c : cases)
    EXPECT_EQ(remove(c.name, c.login), c.reply) << c.name;
  // The prefix of someone else's adventure is refused as a whole.
  EXPECT_EQ(remove("mapa.png", "ana", "rui1"), kNotEditor);
  // "../cast" is not taken as a path to cast: no adventure has that prefix.
  EXPECT_EQ(remove("sala.png", "ana", "../cast"), vornsrv::texts::kNoAdventure);
  EXPECT_EQ(
      server.getRaw("/vornnc/fkolm/mobDtArq.php?Login=ana&Senha=errada&Pfx=cast&Arq=sala.png"),
      kBadLogin);
  EXPECT_TRUE(stored("cast", "sala.png"));
  EXPECT_TRUE(stored("rui1", "mapa.png"));
}

// The folder is not a file to delete, and a link goes as a link.
TEST_F(ObjectsTest, OnlyFilesAndLinksAreDeleted) {
  const auto& layout = server.store().layout();
  fs::create_directories(layout.adventureFile("cast", "pasta"));
  const std::string outside = server.dataDir() + "/fora.txt";
  { std::ofstream(outside) << "x"; }
  // create_symlink needs the folder to exist, and making "pasta" inside it may not be relied on
  // for that here.
  fs::create_directories(layout.adventureDir("cast"));
  // The link points outside the adventure's folder, to a file in the data folder.
  fs::create_symlink(outside, layout.adventureFile("cast", "link.png"));
  EXPECT_EQ(remove("pasta"), "Arquivo não encontrado!");
  EXPECT_TRUE(fs::is_directory(layout.adventureFile("cast", "pasta")));
  EXPECT_EQ(remove("link.png"), "Ok");
  // Removing the link leaves its target in place.
  EXPECT_TRUE(fs::exists(outside));
}

} // namespace
