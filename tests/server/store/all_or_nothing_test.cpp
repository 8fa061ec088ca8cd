// Changes that run side by side or fail half-way: each one is whole or
// absent, and a retry after a failure works.
#include "server/store/files.h"
#include "tests/server/authoring_server.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

using srv_test::AuthoringServer;

class AllOrNothingTest : public ::testing::Test {
protected:
  void SetUp() override {
    owner = server.account("ana", "segredo");
    server.ownedAdventure(owner, "cas", "A_Casa");
  }

  std::string newAdventure(const std::string& pfx, const std::string& name) {
    return server.get("scpNwAdv.php", "ana", "&Pfx=" + pfx + "&Nom=" + name + "&Idx=" + owner.idx);
  }

  AuthoringServer server;
  vornsrv::Account owner;
};

// The tools window creates a script and the editor stores the author's text
// into it right after; sent together, the template never lands over the text.
TEST_F(AllOrNothingTest, CreatingAndStoringOneScriptTogetherKeepsTheAuthorsText) {
  constexpr int kPairs = 120;
  std::atomic<int> stored{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = t; i < kPairs; i += 4) {
        const std::string name = "s" + std::to_string(i);
        const std::string text = "texto do autor " + std::to_string(i);
        std::string created, put;
        std::thread create([&] {
          created = server.get("mobNwScp.php", "ana", "&Pfx=cas&Scp=" + name + "&Idx=1");
        });
        put = server.post("qncPtScp.php", "ana", "&Pfx=cas&Scp=" + name, "texto", text);
        create.join();
        EXPECT_EQ(created, "Ok") << name;
        const std::string now = server.store().script("cas", name).value_or("<missing>");
        if (put == "Ok") {
          ++stored;
          EXPECT_EQ(now, text) << name << ": the store answered Ok and its text is gone";
        } else {
          EXPECT_EQ(now.find("texto do autor"), std::string::npos) << name;
        }
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  // A store that comes first is refused (the script is missing) rather than
  // made anew; one after the creation lands.
  EXPECT_EQ(server.post("qncPtScp.php", "ana", "&Pfx=cas&Scp=s0", "texto", "de novo"), "Ok");
  EXPECT_EQ(*server.store().script("cas", "s0"), "de novo");
}

TEST_F(AllOrNothingTest, StoringIntoAScriptRenamedOrDeletedMeanwhileIsRefusedNotMadeAnew) {
  server.store().putScript("cas", "sala", "antigo");
  EXPECT_EQ(server.get("scpRnScp.php", "ana", "&Pfx=cas&Scp=sala&Nvs=quarto"), "Ok");
  EXPECT_EQ(server.post("qncPtScp.php", "ana", "&Pfx=cas&Scp=sala", "texto", "novo"),
            "Script não encontrado! Ele foi renomeado ou apagado; o texto não foi gravado.");
  EXPECT_FALSE(server.store().script("cas", "sala"));
  EXPECT_EQ(*server.store().script("cas", "quarto"), "antigo");
}

TEST_F(AllOrNothingTest, PrefixesDifferingOnlyInCaseSentTogetherMakeOneAdventure) {
  const std::vector<std::string> rounds[] = {
      {"q2a", "Q2A", "Q2a", "q2A"},
      {"abcd", "ABCD", "aBcD", "AbCd", "abcD", "ABCd"},
  };
  for (const auto& prefixes : rounds) {
    std::vector<std::string> replies(prefixes.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < prefixes.size(); ++i)
      threads.emplace_back([&, i] {
        replies[i] = newAdventure(prefixes[i], "Aventura_" + prefixes[i] + std::to_string(i));
      });
    for (auto& thread : threads)
      thread.join();
    EXPECT_EQ(std::count(replies.begin(), replies.end(), "Ok"), 1) << prefixes[0];
    for (const auto& reply : replies) {
      if (reply != "Ok") {
        EXPECT_EQ(reply, "Já existe uma aventura com este prefixo!");
      }
    }
  }
}

// A file where the adventure's folder must go fails the creation as a full
// disk would, after the rows are written: nothing stays, and once the way is
// free the same request succeeds.
TEST_F(AllOrNothingTest, ANewAdventureThatFailsHalfWayLeavesNothingAndARetryWorks) {
  const std::string folder = server.store().layout().adventureDir("novo");
  std::ofstream(folder) << "in the way";
  EXPECT_NE(newAdventure("novo", "Nova"), "Ok");
  EXPECT_FALSE(server.store().adventure("novo"));
  EXPECT_FALSE(server.store().adventureByName("Nova"));
  EXPECT_FALSE(server.store().script("novo", "inicio"));
  fs::remove(folder);
  EXPECT_EQ(newAdventure("novo", "Nova"), "Ok");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(server.store().script("novo", "inicio"));
}

TEST(TemporaryFilesTest, AreNeverServedAndAreGoneAfterARestart) {
  test_support::TempDir data("vornsrv-temp");
  std::string leftover, kept;
  {
    test_support::VornsrvProcess first(data.path());
    first.addAccount("ana", "segredo");
    first.addAdventure("cas", "A_Casa", "ana");
    first.putFile("cas", "foto.png", "whole");
    const std::string dir = first.store().layout().adventureDir("cas");
    // What a server killed in the middle of an upload leaves behind.
    leftover = dir + "/.vornpart4242-7";
    std::ofstream(leftover) << "half a picture";
    kept = dir + "/cas-foto.png";
    EXPECT_EQ(server_test::get(first, "/html/brenvo/cas/.vornpart4242-7").status, 404);
    EXPECT_EQ(server_test::get(first, "/html/brenvo/cas/cas-foto.png").body, "whole");
    EXPECT_EQ(first.stop(), 0);
  }
  test_support::VornsrvProcess second(data.path());
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(kept));
}

} // namespace
