/*
 * Tests three reply readers. readBannerReply returns either the BannerLines after an "Ok" first
 * line or the text to show instead. variablesText returns every line of a reply, joined with LF.
 * isRequestFailure matches only the two exact texts of a failed request.
 */
#include "client/core/tools_replies.h"

#include <gtest/gtest.h>

namespace {

TEST(BannerReplyTest, TwoLinesOrTheTextToShow) {
  // Only an exact "Ok" first line with two more lines gives BannerLines; lowercase "ok" is shown
  // as it is. A bare LF also splits lines, and lines after the second are ignored. Any other first
  // line is shown alone, a short Ok reply gives the incomplete-reply text, and an empty reply has
  // its own text.
  const struct {
    const char* reply;
    const char *line1, *line2, *shown;
  } cases[] = {
      {"Ok\r\nPB1001\r\n2026-12-16", "PB1001", "2026-12-16", nullptr},
      {"Ok\nA\nB\nC", "A", "B", nullptr},
      {"Ok\r\n\r\n\r\n", "", "", nullptr}, // two empty lines
      {"Ok\r\nA\r\n", nullptr, nullptr, "Resposta incompleta do servidor!"},
      {"Você não tem conta no PLOM banner!\r\nmais", nullptr, nullptr,
       "Você não tem conta no PLOM banner!"},
      {"Sem conexão!!!", nullptr, nullptr, "Sem conexão!!!"},
      {"ok\r\nA\r\nB", nullptr, nullptr, "ok"},
      {"Ok\r\nA", nullptr, nullptr, "Resposta incompleta do servidor!"},
      {"Ok", nullptr, nullptr, "Resposta incompleta do servidor!"},
      {"", nullptr, nullptr, "Resposta vazia do servidor!"},
  };
  for (const auto& c : cases) {
    const auto read = readBannerReply(c.reply);
    if (c.shown) {
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.reply;
      EXPECT_EQ(std::get<std::string>(read), c.shown);
    } else {
      ASSERT_TRUE(std::holds_alternative<BannerLines>(read)) << c.reply;
      EXPECT_EQ(std::get<BannerLines>(read).line1, c.line1);
      EXPECT_EQ(std::get<BannerLines>(read).line2, c.line2);
    }
  }
}

// Every line from the first, "Ok" included: the reply is not an Ok reply.
TEST(VariablesTextTest, EveryLineOfTheReply) {
  // Each CRLF becomes LF, and a final line end is dropped, so "\n" alone gives "".
  EXPECT_EQ(variablesText("Ok\r\nvidas=3\r\nouro=0"), "Ok\nvidas=3\nouro=0");
  EXPECT_EQ(variablesText("a\r\n\r\nb\r\n"), "a\n\nb");
  EXPECT_EQ(variablesText(""), "");
  EXPECT_EQ(variablesText("\n"), "");
}

TEST(RequestFailureTest, OnlyTheTwoTextsOfTheRequest) {
  EXPECT_TRUE(isRequestFailure("Sem conexão!!!"));
  EXPECT_TRUE(isRequestFailure("Tente novamente!"));
  // The match is exact: the same text with a trailing CRLF is not a failure.
  EXPECT_FALSE(isRequestFailure("Tente novamente!\r\n"));
  EXPECT_FALSE(isRequestFailure(""));
  EXPECT_FALSE(isRequestFailure("vidas=3"));
}

} // namespace
