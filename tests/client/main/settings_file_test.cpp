/*
 * Tests Form1's settings file. WriteSettingsFile writes nine CRLF lines: the login, a protected
 * password line, the top and left of Form2, Form3 and Form4 in that order, and a closing "...".
 * FormActivate reads them back into Form2's login fields and the window positions. Other cases
 * cover keeping or dropping a saved login after a login attempt, older plain password lines, lines
 * the current data key can't read, short and long files, a bad number and a failed write.
 */
#include "client/core/settings_file.h"
#include "client/core/whole_file.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "platform/core/data_protection.h"
#include "platform/core/string_list.h"
#include "tests/client/client_fixture.h"
#include "tests/support/vornsrv_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using test_support::readFile;
using test_support::writeFile;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
  test_support::ClientWindows windows;
  std::string path() const { return Form1->SettingsPath(); }
  void write(const std::string& text) { writeFile(path(), text); }
};

TEST_F(SettingsFileTest, RoundTripKeepsThePasswordProtected) {
  Form1->Login = "ana";
  Form1->Senha = "segredo";
  Form2->setTop(-7);
  Form2->setLeft(33);
  Form3->setTop(100);
  Form3->setLeft(200);
  Form4->setTop(5);
  Form4->setLeft(6);
  Form1->WriteSettingsFile();

  const std::string text = readFile(path());
  // The plain password must not appear anywhere in the file.
  EXPECT_EQ(text.find("segredo"), std::string::npos);
  const platform::StringList lines(text);
  ASSERT_EQ(lines.count(), 9u);
  EXPECT_EQ(lines[0], "ana");
  EXPECT_EQ(lines[2], "-7");
  EXPECT_EQ(lines[8], "...");
  EXPECT_NE(text.find("\r\n"), std::string::npos);

  // Reset so that reading -7 back proves the file was applied, a negative value included.
  Form2->setTop(0);
  Form1->FormActivate();
  EXPECT_EQ(Form2->XLog->content(), "ana");
  EXPECT_EQ(Form2->XSen->content(), "segredo");
  EXPECT_EQ(Form2->top(), -7);
  EXPECT_EQ(Form2->left(), 33);
  EXPECT_EQ(Form3->top(), 100);
  EXPECT_EQ(Form3->left(), 200);
  EXPECT_EQ(Form4->top(), 5);
  EXPECT_EQ(Form4->left(), 6);
}

TEST_F(SettingsFileTest, NoLoginWritesEmptyFirstLines) {
  Form1->WriteSettingsFile();
  const platform::StringList lines(readFile(path()));
  ASSERT_EQ(lines.count(), 9u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
}

// A saved login is given up only for a server's word: a run in which no
// server answered (offline, or nothing listening) writes lines 1 and 2
// back as it read them, the protected line byte for byte.
TEST(SettingsFileAccountTest, ARunThatReachedNoServerKeepsTheSavedLogin) {
  // Made once so each round can compare the written line byte for byte.
  const std::string passwordLine = protectPasswordLine("segredo");
  const struct {
    const char* name;
    bool offline;
    const char* status;
  } cases[] = {{"Offline", true, "Sem conexão!!!"}, {"NothingListens", false, "Tente novamente!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ClientWindows windows;
    writeFile(Form1->SettingsPath(), "bia\r\n" + passwordLine + "\r\n1\r\n2\r\n");
    Form1->FormActivate();
    platform::setForcedOffline(c.offline);
    Form2->btLogClick();
    ASSERT_EQ(Form2->Sta->caption(), c.status);
    // A changed position shows that positions are still rewritten while the login lines are copied
    // as read.
    Form2->setTop(40);
    Form1->WriteSettingsFile();
    const platform::StringList lines(readFile(Form1->SettingsPath()));
    ASSERT_EQ(lines.count(), 9u);
    EXPECT_EQ(lines[0], "bia");
    EXPECT_EQ(lines[1], passwordLine);
    EXPECT_EQ(lines[2], "40");
    EXPECT_EQ(passwordFromLine(lines[1]), "segredo");
  }
}

// The server refused the saved login: the next start asks for it again.
TEST(SettingsFileAccountTest, ARefusedLoginClearsTheSavedLogin) {
  test_support::VornsrvProcess server;
  server.addAccount("bia", "segredo");
  test_support::ClientWindows windows(server.root(), server.root());
  // "antiga" differs from the account's "segredo", so the server refuses the login.
  writeFile(Form1->SettingsPath(), "bia\r\n" + protectPasswordLine("antiga") + "\r\n");
  Form1->FormActivate();
  Form2->btLogClick();
  ASSERT_EQ(Form2->Sta->caption(), "Login ou senha inválidos!");
  Form1->WriteSettingsFile();
  const platform::StringList lines(readFile(Form1->SettingsPath()));
  ASSERT_EQ(lines.count(), 9u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
}

TEST_F(SettingsFileTest, OlderPlainPasswordLineIsReadAsItIs) {
  write("bia\r\nantiga\r\n");
  Form1->FormActivate();
  EXPECT_EQ(Form2->XLog->content(), "bia");
  EXPECT_EQ(Form2->XSen->content(), "antiga");
}

TEST_F(SettingsFileTest, LineProtectedByAnotherUserGivesEmptyPassword) {
  const std::string line = protectPasswordLine("x");
  // Without the data key the line can't be read; the result is an empty password with the login
  // kept.
  std::filesystem::remove(platform::dataKeyPath());
  write("bia\r\n" + line + "\r\n");
  Form1->FormActivate();
  EXPECT_EQ(Form2->XLog->content(), "bia");
  EXPECT_EQ(Form2->XSen->content(), "");
}

// Only the lines a file has are applied; line 9 and later are never read.
TEST(SettingsFileCases, ShortEmptyAndLongFiles) {
  struct {
    const char* text;
    const char* login;
    int toolsTop;   // -1: as created
    int editorLeft; // -1: as created
  } cases[] = {
      {"", "", -1, -1},
      {"so\r\n", "so", -1, -1},
      {"a\r\n\r\n9\r\n", "a", 9, -1},
      {"a\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6", "a", 1, 6},
      {"a\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n...\r\nmore\r\n77\r\n", "a", 1, 6},
  };
  for (const auto& c : cases) {
    test_support::ClientWindows windows;
    const int toolsTop = Form2->top();
    const int editorLeft = Form4->left();
    writeFile(Form1->SettingsPath(), c.text);
    Form1->FormActivate();
    EXPECT_EQ(Form2->XLog->content(), c.login) << c.text;
    EXPECT_EQ(Form2->top(), c.toolsTop < 0 ? toolsTop : c.toolsTop) << c.text;
    EXPECT_EQ(Form4->left(), c.editorLeft < 0 ? editorLeft : c.editorLeft) << c.text;
    EXPECT_TRUE(windows.reports.empty()) << c.text;
  }
}

TEST_F(SettingsFileTest, BadNumberStopsReadingAndIsReportedOnce) {
  const int previewTop = Form3->top();
  write("a\r\n\r\n12\r\nxx\r\n3\r\n");
  // guard turns the thrown error into a report. "12" sets Form2's top, and "xx" in place of
  // Form2's left stops reading, so Form3's top from "3" is never applied.
  platform::Application::guard(Form1->onActivate);
  EXPECT_EQ(Form2->top(), 12);
  EXPECT_EQ(Form3->top(), previewTop);
  ASSERT_EQ(windows.reports.size(), 1u);
  EXPECT_NE(windows.reports[0].find("xx"), std::string::npos);
  platform::Application::guard(Form1->onActivate);
  // A second activation adds no second report.
  EXPECT_EQ(windows.reports.size(), 1u);
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile) {
  write("old\r\n");
  // A folder where the new file should go makes the write fail.
  std::filesystem::create_directory(path() + ".new");
  Form1->Login = "new";
  EXPECT_THROW(Form1->WriteSettingsFile(), std::runtime_error);
  // The old file keeps its bytes after the failed write.
  EXPECT_EQ(readFile(path()), "old\r\n");
}

} // namespace
