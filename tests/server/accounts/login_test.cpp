// Login, logout and the version query against the real server.
#include "server/store/db.h"
#include "tests/server/server_client.h"
#include "tests/support/reply_texts.h"

#include <gtest/gtest.h>

using namespace server_test;

namespace {

using test_support::kBadLogin;

// Each test gets its own server process with "ana" added in SetUp. idx keeps the index that
// addAccount returns, and a right login must echo it back as the fifth reply line.
class LoginTest : public ::testing::Test {
protected:
  void SetUp() override { idx = server.addAccount("ana", "segredo", "ana@exemplo.br"); }

  // scriptPath escapes both values into the query for scpLog.php. The reply comes back untouched,
  // so each test checks the status and body itself.
  Reply login(const std::string& user, const std::string& password) {
    return get(server, scriptPath("scpLog.php", {{"Login", user}, {"Senha", password}}));
  }

  test_support::VornsrvProcess server;
  std::string idx;
};

// Of the eleven lines, only positions 0, 1, 4 and 8 are pinned: "Ok", the login, the index from
// SetUp and the stored account number. The other lines are only required to be non-empty.
TEST_F(LoginTest, RightPairGivesElevenLinesWithLoginIndexAndAccountNumber) {
  const Reply reply = login("ana", "segredo");
  ASSERT_EQ(reply.status, 200);
  const auto parts = lines(reply.body);
  ASSERT_EQ(parts.size(), 11u) << reply.body;
  EXPECT_EQ(parts[0], "Ok");
  EXPECT_EQ(parts[1], "ana");
  EXPECT_EQ(parts[4], idx);
  EXPECT_EQ(parts[8], server.store().account("ana")->accountNo);
  // Joined by CR LF with nothing after the last line, and no line empty.
  EXPECT_EQ(reply.body.find("\n\n"), std::string::npos);
  EXPECT_NE(reply.body.back(), '\n');
  for (const auto& line : parts)
    EXPECT_FALSE(line.empty());
  // Ten newlines for eleven lines means exactly one separator between neighbours and none after
  // the last. Together with the "\n\n" check, this rules out any empty line.
  EXPECT_EQ(std::count(reply.body.begin(), reply.body.end(), '\n'), 10);
}

// A second account must get a different index. find_first_not_of returns npos only when every
// character is one of the ten ASCII digits.
TEST_F(LoginTest, IndexAndAccountNumberAreDecimalAndDistinctPerAccount) {
  const std::string other = server.addAccount("bia", "x");
  EXPECT_NE(other, idx);
  for (const auto& text : {idx, other, server.store().account("bia")->accountNo})
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
}

// One row of the refusal table. The label only names the failing row in assertion messages.
struct Refused {
  const char* label;
  const char* login;
  const char* password;
};

// "o'brien" is added first, so the last row refuses a real login with a wrong password rather than
// an unknown one. Every row must still get status 200 and exactly kBadLogin: a refusal is an
// ordinary reply, not an HTTP error.
TEST_F(LoginTest, WrongOrHostilePairsAreRefusedWithTheErrorText) {
  server.addAccount("o'brien", "it's\"me");
  const Refused cases[] = {
      {"wrong password", "ana", "errada"},
      {"unknown login", "ninguem", "segredo"},
      {"empty password", "ana", ""},
      {"empty login", "", "segredo"},
      {"SQL in login", "' OR '1'='1", "segredo"},
      {"SQL in password", "ana", "' OR '1'='1"},
      {"SQL comment", "ana'--", "x"},
      {"drop table", "\"; DROP TABLE accounts; --", "x"},
      {"quoted login, wrong password", "o'brien", "it's"},
  };
  for (const auto& c : cases) {
    const Reply reply = login(c.login, c.password);
    EXPECT_EQ(reply.status, 200) << c.label;
    EXPECT_EQ(reply.body, kBadLogin) << c.label;
  }
  // Nothing was dropped and quotes are ordinary characters of a login.
  EXPECT_EQ(lines(login("ana", "segredo").body).size(), 11u);
  // The right pair for the quoted login must come back with its quotes unchanged in the login
  // line.
  const auto quoted = lines(login("o'brien", "it's\"me").body);
  ASSERT_EQ(quoted.size(), 11u);
  EXPECT_EQ(quoted[1], "o'brien");
}

// The client escapes every byte but letters, digits and "-._~"; the server
// decodes as a PHP server does ("+" is a blank), so every value arrives whole.
TEST_F(LoginTest, EscapedPasswordsWithAnyCharacterArriveWhole) {
  // Each row pairs a password with the exact escaped text placed in a hand-built URL. The sign-up
  // goes through scriptPath, but the login uses these fixed bytes, so the server's decoding is
  // tested on its own.
  const struct {
    const char* password;
    const char* sent;
  } cases[] = {{"a&b+c", "a%26b%2Bc"},
               {"50%#?", "50%25%23%3F"},
               {"x=y z", "x%3Dy%20z"},
               {"ação é", "a%C3%A7%C3%A3o%20%C3%A9"}};
  for (const auto& c : cases) {
    const std::string created =
        get(server, scriptPath("mobNwUsr.php", {{"Login", "carla"}, {"Senha", c.password}})).body;
    EXPECT_EQ(created, "Conta criada! Já pode logar.") << c.password;
    const Reply reply =
        get(server, std::string("/vornnc/fkolm/scpLog.php?Login=carla&Senha=") + c.sent);
    EXPECT_EQ(lines(reply.body).size(), 11u) << c.password << ": " << reply.body;
    // Removes "carla" straight from the database so the next row can sign up the same login.
    // Without this, every row after the first would get the taken-login reply.
    vornsrv::Db db(server.store().layout().database());
    vornsrv::Stmt(db, "DELETE FROM accounts WHERE login = 'carla'").run();
  }
}

// The version starts as "0.2c". After setSetting, the same running server answers "0.3a". rfind at
// position 0 is a prefix test, so any content type starting with text/plain passes.
TEST_F(LoginTest, VersionIsTheSettingWithoutALineBreak) {
  EXPECT_EQ(get(server, "/vornnc/fkolm/scpVrs.php").body, "0.2c");
  server.setSetting("version", "0.3a");
  const Reply reply = get(server, "/vornnc/fkolm/scpVrs.php");
  EXPECT_EQ(reply.body, "0.3a");
  EXPECT_EQ(reply.contentType.rfind("text/plain", 0), 0u);
}

// Logout answers "Ok" both to empty values and to the right pair. A wrong password for an existing
// login still gets kBadLogin.
TEST_F(LoginTest, LogoutAcceptsEmptyValuesButNotAWrongPair) {
  EXPECT_EQ(get(server, "/vornnc/fkolm/scpOut.php?Login=&Senha=").body, "Ok");
  EXPECT_EQ(get(server, scriptPath("scpOut.php", {{"Login", "ana"}, {"Senha", "segredo"}})).body,
            "Ok");
  EXPECT_EQ(get(server, scriptPath("scpOut.php", {{"Login", "ana"}, {"Senha", "x"}})).body,
            kBadLogin);
}

TEST_F(LoginTest, UnknownScriptIsNotFound) {
  EXPECT_EQ(get(server, "/vornnc/fkolm/naoexiste.php?Login=ana&Senha=segredo").status, 404);
}

// The first process is stopped and must return 0 before the second opens the same data path. Ana's
// login on the second process proves the account was kept in the folder, not in the first process.
TEST(VornsrvProcessTest, StopsOnSigtermAndKeepsItsData) {
  test_support::TempDir data("vornsrv-keep");
  {
    test_support::VornsrvProcess first(data.path());
    first.addAccount("ana", "segredo");
    EXPECT_EQ(first.stop(), 0);
  }
  test_support::VornsrvProcess second(data.path());
  EXPECT_EQ(
      lines(get(second, scriptPath("scpLog.php", {{"Login", "ana"}, {"Senha", "segredo"}})).body)
          .size(),
      11u);
}

} // namespace
