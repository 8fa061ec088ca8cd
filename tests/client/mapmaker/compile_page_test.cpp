// The map maker's compile page: its controls, and the compile against the
// real server.
#include "client/core/map/map_file.h"
#include "client/main/Unit1.h"
#include "client/mapmaker/Unit6.h"
#include "client/tools/Unit2.h"
#include "platform/core/http_client.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

namespace {

using test_support::ClientWindows;
using test_support::VornsrvProcess;
using Items = std::vector<std::string>;

// The expected script for the map line "17,hall,cave,,garden,,". The two non-empty neighbours
// become lnk commands 150 wide at x = 0 and x = 150, placed one after another even though an empty
// field lies between them.
const char* const kHallScript = "//=== posição: hall =============================\r\n"
                                "  setpos= hall\r\n"
                                "  retscp= hall\r\n"
                                "  cmd= msg,0,0,500,50,6,Posição hall.,BIu000000\r\n"
                                "  cmd= lnk,0,50,150,30,5,cave,$cave\r\n"
                                "  cmd= lnk,150,50,150,30,5,garden,$garden\r\n"
                                "  fim\r\n";
// Stored before each compile so that the tests can tell a kept script from an overwritten one.
const char* const kOldSala = "// sala\r\n  fim\r\n";

// Memo1 holds the map's lines as the map maker loaded them.
void setMap(const std::map<int, std::string>& positions) {
  // emptyMap supplies every position, and only the given indexes are overwritten; for example,
  // index 43 gets the hall line.
  mapcore::MapLines lines = mapcore::emptyMap();
  for (const auto& [index, line] : positions)
    lines[index] = line;
  Form6->Memo1->setText(mapcore::mapFileText(lines));
}

// Ana's adventure "abc" opened, with the script list of the tools window
// emptied so that a re-read shows.
void openAdventure(const std::string& login, const std::string& password) {
  Form1->Login = login;
  Form1->Senha = password;
  Form1->Pfx = "abc";
  // The list is emptied so that its contents after a compile prove it was read again from the
  // server.
  Form2->Lbx2->clearItems();
}

TEST(CompilePage, ControlsStartWithTheirInitialValues) {
  ClientWindows windows;
  const std::pair<platform::Edit*, const char*> edits[] = {
      {Form6->Ed16, "tela"},  {Form6->Ed17, ".png"},  {Form6->Ed1, "10"},      {Form6->Ed2, "10"},
      {Form6->Ed3, "880"},    {Form6->Ed4, "360"},    {Form6->Ed5, "Arial"},   {Form6->Ed6, "6"},
      {Form6->Ed7, "FFFFFF"}, {Form6->Ed8, "000000"}, {Form6->Ed10, "10"},     {Form6->Ed11, "370"},
      {Form6->Ed12, "400"},   {Form6->Ed13, "25"},    {Form6->Ed14, "frases"}, {Form6->Ed15, "10"},
      {Form6->Ed9, ""},
  };
  for (const auto& [edit, text] : edits) {
    EXPECT_EQ(edit->content(), text);
    // Typing stops at 16 characters.
    edit->selectAll();
    // The 17 typed characters replace the selection, and the edit keeps at most 16 of them.
    edit->insert(QString(17, 'x'));
    EXPECT_LE(edit->content().size(), 16u) << text;
    EXPECT_EQ(edit->parentWidget(), Form6->ScrollBox2->content()) << text;
  }
  for (platform::CheckBox* box :
       {Form6->Cb1, Form6->Cb2, Form6->Cb3, Form6->Cb4, Form6->Cb5, Form6->Cb6})
    EXPECT_FALSE(box->checked());
  EXPECT_EQ(Form6->Cb1->text().toStdString(), "sobrepor");
  EXPECT_EQ(Form6->Stk->caption(), "...");
  // The maximum is 399, with progress starting at 0 and no text shown.
  EXPECT_EQ(Form6->g1->maximum(), 399);
  EXPECT_EQ(Form6->g1->progress(), 0);
  EXPECT_FALSE(Form6->g1->isTextVisible());
  EXPECT_EQ(Form6->Notebook1->pageIndex(), 3);
  EXPECT_EQ(Form6->Image4->parentWidget(), Form6->Abook->page(3));
}

class CompileTest : public ::testing::Test {
protected:
  // "rui" has an account but does not own abc, and "sala" already exists on the server.
  CompileTest() : windows(server.root(), server.root()) {
    server.addAccount("ana", "segredo");
    server.addAccount("rui", "outra");
    server.addAdventure("abc", "Casa", "ana");
    server.putScript("abc", "sala", kOldSala);
    openAdventure("ana", "segredo");
  }
  // Returns nullopt when the server has no script by that name.
  std::optional<std::string> script(const std::string& name) {
    return server.store().script("abc", name);
  }
  VornsrvProcess server;
  ClientWindows windows;
};

TEST_F(CompileTest, SobreporOffStoresNewScriptsAndKeepsExistingOnes) {
  // Position 45 has no name and is skipped. Hall is new and gets stored, while sala already exists
  // and is kept because Cb1 is off.
  setMap({{43, "17,hall,cave,,garden,,"}, {44, "  17,sala,,,hall,,  "}, {45, "17,,cave,,,,"}});
  // "Compilar..." pressed.
  Form6->Image4->onClick();
  EXPECT_EQ(script("hall"), kHallScript);
  EXPECT_EQ(script("sala"), kOldSala);
  EXPECT_EQ(server.store().scriptNames("abc"), (Items{"hall", "sala"}));
  EXPECT_EQ(Form6->Stk->caption(), "Completa!");
  // The gauge is set back to 0 once the compile ends.
  EXPECT_EQ(Form6->g1->progress(), 0);
  // The script list was read again.
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"hall", "sala"}));
  EXPECT_TRUE(windows.reports.empty());
}

// While it runs, the status says so and the gauge counts every position,
// up to its maximum; both are set back at the end.
TEST_F(CompileTest, TheGaugeCountsThePositionsUnderCompilando) {
  setMap({{43, "17,hall,cave,,garden,,"}});
  std::vector<int> progress;
  std::set<std::string> statuses;
  const QMetaObject::Connection watch =
      QObject::connect(Form6->g1, &QProgressBar::valueChanged, [&](int value) {
        progress.push_back(value);
        if (value > 0)
          statuses.insert(Form6->Stk->caption());
      });
  Form6->Image4Click();
  QObject::disconnect(watch);
  // The gauge should step through 1..399, 399 values filled by iota, and then drop back to 0.
  std::vector<int> expected(399);
  std::iota(expected.begin(), expected.end(), 1);
  expected.push_back(0);
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(statuses, std::set<std::string>{"Compilando..."});
  EXPECT_EQ(Form6->Stk->caption(), "Completa!");
}

TEST_F(CompileTest, SobreporOnOverwritesAndTheLaterOfTwoNamesWins) {
  // Positions 44 and 60 both name "sala"; with overwrite on, the later position 60, with its
  // single link to "x", is what remains.
  setMap({{43, "17,hall,cave,,garden,,"}, {44, "17,sala,,,hall,,"}, {60, "17,sala,x,,,,"}});
  Form6->Cb1->setChecked(true);
  Form6->Image4Click();
  EXPECT_EQ(script("hall"), kHallScript);
  EXPECT_EQ(script("sala"), "//=== posição: sala =============================\r\n"
                            "  setpos= sala\r\n"
                            "  retscp= sala\r\n"
                            "  cmd= msg,0,0,500,50,6,Posição sala.,BIu000000\r\n"
                            "  cmd= lnk,0,50,150,30,5,x,$x\r\n"
                            "  fim\r\n");
  EXPECT_EQ(Form6->Stk->caption(), "Completa!");
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"hall", "sala"}));
}

TEST_F(CompileTest, ThePagesSettingsGoIntoTheScript) {
  setMap({{43, "17,hall,,,,cave,"}});
  for (platform::CheckBox* box : {Form6->Cb2, Form6->Cb3, Form6->Cb4, Form6->Cb6})
    box->setChecked(true);
  Form6->Ed16->setContent("pos");
  Form6->Ed17->setContent(".jpg");
  Form6->Ed5->setContent("Verdana");
  Form6->Ed8->setContent("FF0000");
  Form6->Ed9->setContent("Hein?");
  Form6->Image4Click();
  // Ed16 "pos" + position 43 + Ed17 ".jpg" gives "telpos= pos43.jpg". The texto and frase lines
  // carry the default values of the other edits, with Ed5, Ed8 and Ed9 replaced by the values set
  // above.
  EXPECT_EQ(script("hall"), "//=== posição: hall =============================\r\n"
                            "  setpos= hall\r\n"
                            "  retscp= hall\r\n"
                            "  cmd= msg,0,0,500,50,6,Posição hall.,BIu000000\r\n"
                            "  telpos= pos43.jpg\r\n"
                            "  texto= 10,10,880,360,6,Verdana,FFFFFF,bIuFF0000\r\n"
                            "  boxon\r\n"
                            "  boxoff\r\n"
                            "  frase= 10,370,400,25,frases,10,Hein?,\r\n"
                            "  cmd= lnk,0,50,150,30,5,cave,$cave\r\n"
                            "  fim\r\n");
}

// A refused store, by the existence test or by the store itself, is named
// in the status; the compile goes on with the other positions.
TEST_F(CompileTest, ARefusalIsNamedInTheStatus) {
  // Both names with a tab are refused, yet the caption names only the first, "a\tb", and hall is
  // still stored after them.
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    // The client takes a tab inside a name; the server does not.
    setMap({{2, "17,a\tb,,,,,"}, {3, "17,c\td,,,,,"}, {43, "17,hall,cave,,garden,,"}});
    Form6->Cb1->setChecked(overwrite);
    Form6->Image4Click();
    EXPECT_EQ(Form6->Stk->caption(), "Falhou: a\tb");
    EXPECT_EQ(script("hall"), kHallScript);
    EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"hall", "sala"}));
  }
}

// The compile fails at hall, the first named position, in both modes, and nothing new reaches the
// server.
TEST_F(CompileTest, AnAccountThatMayNotEditIsNamedNotCompleted) {
  openAdventure("rui", "outra");
  setMap({{43, "17,hall,cave,,garden,,"}, {44, "17,quarto,,,,,"}});
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    Form6->Cb1->setChecked(overwrite);
    Form6->Image4Click();
    EXPECT_EQ(Form6->Stk->caption(), "Falhou: hall");
  }
  EXPECT_EQ(server.store().scriptNames("abc"), (Items{"sala"}));
}

TEST_F(CompileTest, ABadPositionNameIsSkippedAndNamed) {
  // "../x" is skipped and named together with its place, while a name of only spaces is passed
  // over without being named.
  setMap({{43, "17,hall,cave,,garden,,"}, {45, "17,../x,,,,,"}, {46, "17,   ,,,,,"}});
  Form6->Image4Click();
  EXPECT_EQ(Form6->Stk->caption(), "Completa! Nome inválido: \"../x\" (2 X 5)");
  EXPECT_EQ(server.store().scriptNames("abc"), (Items{"hall", "sala"}));
}

TEST_F(CompileTest, AMapWithoutNamesSendsNothingAndRereadsTheList) {
  // No position has a name, so nothing is stored, even with overwrite on; the list is still read
  // again.
  setMap({{0, "10,,,,,,"}, {399, "33,,north,,,,"}});
  Form6->Cb1->setChecked(true);
  Form6->Image4Click();
  EXPECT_EQ(Form6->Stk->caption(), "Completa!");
  EXPECT_EQ(script("sala"), kOldSala);
  EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"sala"}));
}

// A request that fails ends the compile at its position, names the script
// and reaches the exception report; the list is not read from a server
// that has gone.
TEST(CompileFailure, AFailedRequestStopsTheCompileAndNamesTheScript) {
  // ClientWindows without a root points at no running server, so the first store request fails.
  ClientWindows windows; // servers on a closed port
  openAdventure("ana", "segredo");
  // "sala" is placed in the list beforehand, so an unchanged list shows it was neither cleared nor
  // read again.
  Form2->Lbx2->add("sala");
  setMap({{43, "17,hall,,,,,"}, {44, "17,quarto,,,,,"}});
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    Form6->Cb1->setChecked(overwrite);
    // The HttpError comes out of the click handler. Even so, the caption names hall, the first
    // position, and the gauge is reset to 0.
    EXPECT_THROW(Form6->Image4Click(), platform::HttpError);
    EXPECT_EQ(Form6->Stk->caption(), "Falhou: hall");
    EXPECT_EQ(Form6->g1->progress(), 0);
    EXPECT_EQ(Form2->Lbx2->itemList(), (Items{"sala"}));
  }
}

} // namespace
