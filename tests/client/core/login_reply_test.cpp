/*
 * Checks readLoginReply, which gives either a LoginAccount or a status text to show. statusOf
 * flattens that result into a string, with "(account)" marking a successful read, so refused
 * replies can be compared as text.
 */
#include "client/core/login_reply.h"

#include <gtest/gtest.h>

namespace {

std::string statusOf(const std::string& reply) {
  const auto read = readLoginReply(reply);
  const auto* status = std::get_if<std::string>(&read);
  return status ? *status : "(account)";
}

TEST(LoginReplyReadTest, AnElevenLineOkReplyGivesTheAccount) {
  // Counting the lines after Ok, login comes from the first, idx and idxLine from the fourth and
  // accountNo from the eighth.
  const auto read =
      readLoginReply("Ok\r\nAna\r\nmail\r\n2020\r\n42\r\n1\r\n0\r\n-\r\nN77\r\n0\r\n-");
  ASSERT_TRUE(std::holds_alternative<LoginAccount>(read));
  const LoginAccount& account = std::get<LoginAccount>(read);
  EXPECT_EQ(account.login, "Ana");
  EXPECT_EQ(account.idx, "42");
  EXPECT_EQ(account.idxLine, "42");
  EXPECT_EQ(account.accountNo, "N77");
}

TEST(LoginReplyReadTest, AnEmptyIndexLineGivesEleven) {
  // An empty fourth line makes idx "11" while idxLine keeps the empty text; the line past the
  // tenth is ignored.
  const auto read = readLoginReply("Ok\nana\n\n\n\n\n\n\nN1\n\n\nextra");
  ASSERT_TRUE(std::holds_alternative<LoginAccount>(read));
  EXPECT_EQ(std::get<LoginAccount>(read).idx, "11");
  EXPECT_EQ(std::get<LoginAccount>(read).idxLine, "");
}

TEST(LoginReplyReadTest, RefusedEmptyAndShortRepliesGiveTheStatusText) {
  // A first line other than exactly Ok is shown as it stands; an empty reply, and an Ok reply with
  // fewer than ten lines after it, get fixed messages instead.
  const struct {
    const char* reply;
    const char* status;
  } cases[] = {
      {"Login ou senha inválidos!\r\nOk", "Login ou senha inválidos!"},
      {"ok\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "ok"},
      {"", "Resposta vazia do servidor!"},
      {"Ok", "Resposta incompleta do servidor!"},
      {"Ok\n1\n2\n3\n4\n5\n6\n7\n8\n9", "Resposta incompleta do servidor!"},
      // A break at the very end adds no line.
      {"Ok\n1\n2\n3\n4\n5\n6\n7\n8\n9\n", "Resposta incompleta do servidor!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(statusOf(c.reply), c.status) << c.reply;
}

} // namespace
