// The converter page against the real vornsrv, through a recording relay
// that can stand in for one script's reply where a test needs a reply the
// server never gives.
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "tests/client/client_fixture.h"
#include "tests/support/capture_server.h"
#include "tests/support/vornsrv_process.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace {

using test_support::CaptureServer;
using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

// Hands every request on to the server and its reply back, unless the
// test set a reply of its own for the request's script.
class Relay {
public:
  explicit Relay(const VornsrvProcess& server)
      : mPort(server.port()), mCapture([this](const httplib::Request& req, httplib::Response& res) {
          answer(req, res);
        }) {}
  void reply(const std::string& script, const std::string& text) {
    std::lock_guard lock(mMutex);
    mReplies[script] = text;
  }
  void forgetReplies() {
    std::lock_guard lock(mMutex);
    mReplies.clear();
  }
  std::string root() const { return mCapture.root(); }
  // The scripts asked for since the last call, in order.
  Items scripts() {
    Items names;
    const auto requests = mCapture.requests();
    for (std::size_t i = mSeen; i < requests.size(); ++i)
      names.push_back(scriptOf(requests[i].target));
    mSeen = requests.size();
    return names;
  }

private:
  static std::string scriptOf(const std::string& target) {
    const std::size_t slash = target.rfind('/', target.find('?'));
    return target.substr(slash + 1, target.find('?') - slash - 1);
  }
  void answer(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mMutex);
      const auto own = mReplies.find(scriptOf(req.target));
      if (own != mReplies.end()) {
        res.set_content(own->second, "text/plain");
        return;
      }
    }
    httplib::Client client("127.0.0.1", mPort);
    client.set_read_timeout(30, 0);
    // The server has read the body into its parts, so they are sent on.
    httplib::MultipartFormDataItems parts;
    for (const auto& [name, part] : req.files)
      parts.push_back({name, part.content, part.filename, part.content_type});
    const auto result =
        req.method == "POST" ? client.Post(req.target, parts) : client.Get(req.target);
    res.status = result ? result->status : 502;
    if (result)
      res.set_content(result->body, "text/plain");
  }

  int mPort;
  std::mutex mMutex;
  std::map<std::string, std::string> mReplies;
  CaptureServer mCapture;
  std::size_t mSeen = 0;
};

int indexOf(const platform::ListBox& list, const std::string& item) {
  const Items items = list.itemList();
  const auto at = std::find(items.begin(), items.end(), item);
  return at == items.end() ? -1 : int(at - items.begin());
}

const char* const kSalaBlock = "//=== script da posição: sala ============================\r\n"
                               "  telpos= sala.png\r\n"
                               "  setpos= sala\r\n"
                               "  retscp= sala\r\n"
                               "  msg= Uma sala empoeirada\r\n"
                               "\r\n"
                               "//--- Desvios e links convertidos --------------------------\r\n"
                               "  cmd= map,15,17,100,50,exescp.php?Scp=cozinha\r\n"
                               "  cmd= map,5,-3,5,5,exescp.php?Scp=porao\r\n";

// Ana's adventure "A Casa" (prefix cas) is open; she has two old
// adventures, one of them of the same name.
class ConverterPageTest : public ::testing::Test {
public:
  ConverterPageTest() : relay(server), windows(relay.root(), relay.root()) {
    Form1->Idx = server.addAccount("ana", "segredo");
    server.addAdventure("cas", "A_Casa", "ana");
    vornsrv::Store& store = server.store();
    const int64_t ana = store.account("ana")->id;
    store.putOldAdventure("A_Casa", ana);
    store.putOldAdventure("Floresta", ana);
    // Links as the list sorts them: "10,..." before "2,...".
    store.putOldPosition("A_Casa", {"sala",
                                    "sala.png",
                                    "Uma sala empoeirada",
                                    "5",
                                    "-3",
                                    {"2,0,0,0,5,5,porao", "10,0,10,20,110,70,cozinha"}});
    store.putOldPosition("A_Casa",
                         {"porao", "porao.png", "Escuro", "0", "0", {"1,x,0,0,1,1,sala"}});
    store.putOldPosition("Floresta", {"arvore", "arvore.png", "Uma árvore", "0", "0", {}});
    Form1->Login = "ana";
    Form1->Senha = "segredo";
    Form1->Pfx = "cas";
    Form1->AdvName = "A Casa";
    Form4->ListOldAdventures();
    relay.scripts();
  }
  void choose(platform::ListBox* list, const std::string& item) {
    list->setItemIndex(indexOf(*list, item));
    list == Form4->Lbx2 ? Form4->Lbx2Click() : Form4->Lbx3Click();
  }
  void pick(const std::string& adventure, const std::string& position) {
    choose(Form4->Lbx2, adventure);
    choose(Form4->Lbx3, position);
  }
  std::string status() const { return Form4->Stp->caption(); }

  VornsrvProcess server;
  Relay relay;
  ClientWindows windows;
};

TEST_F(ConverterPageTest, ListsPickAndConvertInOrderIntoTheAdventureOfTheSameName) {
  EXPECT_EQ(Form4->Lbx2->itemList(), (Items{"A Casa", "Floresta"}));
  pick("A Casa", "sala");
  EXPECT_EQ(Form4->Lbx3->itemList(), (Items{"porao", "sala"}));
  EXPECT_EQ(Form4->Lbz->itemList(), (Items{"10,0,10,20,110,70,cozinha", "2,0,0,0,5,5,porao"}));
  EXPECT_EQ(Unit4::ConvPic, "sala.png");
  Form4->Image6Click();
  EXPECT_EQ(status(), "Conversão feita com sucesso!!!");
  EXPECT_EQ(relay.scripts(), (Items{"scpQVpos.php", "scpGtPos.php", "scpLsLnk.php", "qncGtScp.php",
                                    "scpNwScp.php", "scpGrScp.php"}));
  EXPECT_EQ(server.store().script("cas", "sala"), kSalaBlock);
  // A second conversion keeps the script's text above a second block.
  Form4->Image6Click();
  EXPECT_EQ(status(), "Conversão feita com sucesso!!!");
  EXPECT_EQ(relay.scripts(), (Items{"qncGtScp.php", "scpGrScp.php"}));
  EXPECT_EQ(server.store().script("cas", "sala"), std::string(kSalaBlock) + kSalaBlock);
  EXPECT_TRUE(windows.reports.empty());
}

// The first store the server does not accept is shown with the script's
// name, and nothing after it is sent.
TEST_F(ConverterPageTest, ARefusedStoreIsNamedAndIsNoSuccess) {
  // No adventure is called Floresta: the script cannot be made.
  Form1->AdvName = "Floresta";
  pick("Floresta", "arvore");
  relay.scripts();
  Form4->Image6Click();
  EXPECT_EQ(status(), "Falhou: arvore - Aventura não encontrada!");
  EXPECT_EQ(relay.scripts(), (Items{"qncGtScp.php", "scpNwScp.php"}));
  // With another adventure open, its script of the same name would be
  // merged in and stored over the old adventure's own: nothing is sent.
  server.addAdventure("flo", "Floresta", "ana");
  server.putScript("flo", "arvore", "// da floresta\r\n");
  server.putScript("cas", "arvore", "  fim\r\n");
  Form1->AdvName = "A Casa";
  Form4->Image6Click();
  EXPECT_EQ(status(), "Abra antes a aventura de mesmo nome da aventura QV básico!");
  EXPECT_TRUE(relay.scripts().empty());
  EXPECT_EQ(server.store().script("flo", "arvore"), "// da floresta\r\n");
  // With no adventure open the existence test cannot see the script: it
  // is not made again, so its text is not replaced by the new block alone.
  Form1->Pfx = "";
  server.putScript("cas", "sala", "  fim\r\n");
  pick("A Casa", "sala");
  Form4->Image6Click();
  EXPECT_EQ(status(), "Falhou: sala - Já existe este script!");
  EXPECT_EQ(server.store().script("cas", "sala"), "  fim\r\n");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(ConverterPageTest, AMalformedLinkIsNamedAndNothingIsSent) {
  pick("A Casa", "porao");
  relay.scripts();
  Form4->Image6Click();
  EXPECT_EQ(status(), "Link inválido: 1,x,0,0,1,1,sala - nada foi gravado.");
  EXPECT_TRUE(relay.scripts().empty());
  EXPECT_FALSE(server.store().script("cas", "porao"));
  EXPECT_TRUE(windows.reports.empty());
}

// Converting or deleting needs the position's two replies read whole for
// the adventure selected now; otherwise the page asks for a position and
// sends nothing.
TEST_F(ConverterPageTest, StaleOrUnreadPositionsAreNeitherConvertedNorDeleted) {
  const struct {
    const char* name;
    std::function<void(ConverterPageTest&)> steps;
  } cases[] = {
      {"adventure chosen, no position picked",
       [](ConverterPageTest& t) { t.choose(Form4->Lbx2, "A Casa"); }},
      {"position reply refused",
       [](ConverterPageTest& t) {
         t.pick("A Casa", "sala");
         Form4->Lbx3->add("fantasma");
         t.choose(Form4->Lbx3, "fantasma");
       }},
      {"position reply short",
       [](ConverterPageTest& t) {
         t.pick("A Casa", "sala");
         t.relay.reply("scpGtPos.php", "Ok\r\noutra.png\r\nOutra");
         t.choose(Form4->Lbx3, "porao");
       }},
      {"links reply refused",
       [](ConverterPageTest& t) {
         t.relay.reply("scpLsLnk.php", "Tente novamente!");
         t.pick("A Casa", "sala");
       }},
      {"another adventure whose positions were not listed",
       [](ConverterPageTest& t) {
         t.pick("A Casa", "sala");
         t.relay.reply("scpQVpos.php", "Tente novamente!");
         t.choose(Form4->Lbx2, "Floresta");
       }},
      {"position read for another account",
       [](ConverterPageTest& t) {
         t.pick("A Casa", "sala");
         Form1->Login = "bia";
       }},
      {"position read on another server",
       [](ConverterPageTest& t) {
         t.pick("A Casa", "sala");
         Form1->BaseUrl2 = t.relay.root() + "segundo/vornnc/fkolm/";
       }},
  };
  const std::string readServer = Form1->BaseUrl2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Login = "ana";
    Form1->BaseUrl2 = readServer;
    Form4->ListOldAdventures();
    c.steps(*this);
    relay.forgetReplies();
    relay.scripts();
    for (auto press : {&TForm4::Image6Click, &TForm4::Image7Click}) {
      platform::Application::guard([press] { (Form4->*press)(); });
      EXPECT_EQ(status(), "Selecione uma posição antes...");
    }
    EXPECT_TRUE(relay.scripts().empty());
  }
  EXPECT_TRUE(server.store().oldPosition("A_Casa", "sala"));
  EXPECT_FALSE(server.store().script("cas", "sala"));
  EXPECT_TRUE(windows.reports.empty());
}

} // namespace

TEST_F(ConverterPageTest, DeletingRemovesThePositionOnlyOnAWholeOk) {
  // A reply that is not exactly "Ok" is shown and removes nothing.
  pick("A Casa", "sala");
  relay.reply("scpDtPos.php", "Ok\r\n");
  Form4->Image7Click();
  EXPECT_EQ(status(), "Ok\r\n");
  EXPECT_EQ(Form4->Lbx3->itemList(), (Items{"porao", "sala"}));
  EXPECT_EQ(Form4->Lbz->itemCount(), 2);
  relay.forgetReplies();
  relay.scripts();
  Form4->Image7Click();
  EXPECT_EQ(status(), "Ok");
  EXPECT_EQ(relay.scripts(), (Items{"scpDtPos.php"}));
  EXPECT_EQ(Form4->Lbx3->itemList(), (Items{"porao"}));
  EXPECT_EQ(Form4->Lbx3->itemIndex(), -1);
  EXPECT_EQ(Form4->Lbz->itemCount(), 0);
  EXPECT_FALSE(server.store().oldPosition("A_Casa", "sala"));
  EXPECT_EQ(Unit4::ConvPos, "sala");
}

TEST_F(ConverterPageTest, TheEditModeFollowsTheButtonsHint) {
  Form4->Image8Click(Form4->Image8);
  EXPECT_EQ(status(), "Selecione uma aventura antes...");
  EXPECT_TRUE(relay.scripts().empty());
  choose(Form4->Lbx2, "A Casa");
  Form4->Image8Click(Form4->Image8);
  EXPECT_EQ(status(), "Ok");
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "sm");
  Form4->Image8Click(Form4->Image9);
  EXPECT_EQ(server.store().oldEditMode("A_Casa"), "**");
}

// Each adventure chosen shows its own positions alone, none selected.
TEST_F(ConverterPageTest, ChoosingAnotherAdventureReplacesThePositions) {
  pick("A Casa", "sala");
  choose(Form4->Lbx2, "Floresta");
  EXPECT_EQ(Form4->Lbx3->itemList(), Items{"arvore"});
  EXPECT_EQ(Form4->Lbx3->itemIndex(), -1);
  choose(Form4->Lbx2, "A Casa");
  EXPECT_EQ(Form4->Lbx3->itemList(), (Items{"porao", "sala"}));
  EXPECT_TRUE(windows.reports.empty());
}

// A refused list keeps the lists; a key pressed in a list with nothing
// selected asks for nothing and changes nothing.
TEST_F(ConverterPageTest, RefusedListsAndKeysInEmptyListsChangeNothing) {
  pick("A Casa", "sala");
  relay.reply("scpQvl.php", "Login ou senha inválidos!");
  Form4->ListOldAdventures();
  EXPECT_EQ(status(), "Login ou senha inválidos!");
  EXPECT_EQ(Form4->Lbx2->itemList(), (Items{"A Casa", "Floresta"}));
  EXPECT_EQ(Form4->Lbx3->itemList(), (Items{"porao", "sala"}));
  relay.forgetReplies();
  Form4->ListOldAdventures();
  EXPECT_EQ(Form4->Lbx3->itemCount(), 0);
  EXPECT_EQ(Form4->Lbz->itemCount(), 2);
  relay.scripts();
  Form4->Stp->setCaption("");
  Form4->Lbx2KeyPress();
  Form4->Lbx3KeyPress();
  EXPECT_TRUE(relay.scripts().empty());
  EXPECT_EQ(status(), "");
  EXPECT_EQ(Unit4::ConvPos, "sala");
  EXPECT_TRUE(windows.reports.empty());
}

// A short data reply is an error like a refused one, not an index error:
// the former position's picture and message stay, and are not used.
TEST_F(ConverterPageTest, ShortOrRefusedPositionRepliesAreShownAsErrors) {
  pick("A Casa", "sala");
  relay.reply("scpGtPos.php", "Ok\r\noutra.png\r\nOutra");
  choose(Form4->Lbx3, "porao");
  EXPECT_EQ(status(), "Resposta incompleta do servidor!");
  EXPECT_EQ(Unit4::ConvPos, "porao");
  EXPECT_EQ(Unit4::ConvPic, "sala.png");
  EXPECT_EQ(Unit4::ConvMsg, "Uma sala empoeirada");
  EXPECT_EQ(Unit4::ConvDX, "0");
  EXPECT_EQ(Form4->Lbz->itemCount(), 0);
  relay.forgetReplies();
  relay.reply("scpLsLnk.php", "Tente novamente!");
  choose(Form4->Lbx3, "sala");
  EXPECT_EQ(status(), "Tente novamente!");
  EXPECT_EQ(Unit4::ConvPos, "");
  EXPECT_EQ(Unit4::ConvDX, "5");
  EXPECT_TRUE(windows.reports.empty());
}
