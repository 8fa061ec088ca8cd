/*
 * Checks readAdventureData on made-up replies. Twenty lines after "Ok", prefix first, are kept and
 * later ones dropped. A short reply, a missing "Ok", or a prefix that is empty, a dot, two dots or
 * holds a slash gives nothing.
 */
#include "client/core/adventure_data.h"

#include <gtest/gtest.h>

namespace {

// "Ok", the prefix, then data lines 2 to `last`, each holding its number.
std::string reply(const std::string& pfx, int last = 20) {
  std::string text = "Ok\r\n" + pfx;
  for (int i = 2; i <= last; ++i)
    text += "\r\n" + std::to_string(i);
  return text;
}

TEST(AdventureDataTest, TwentyLinesInOrderAndNoMore) {
  const auto data = readAdventureData(reply("ABC", 22));
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)[0], "ABC");
  EXPECT_EQ((*data)[1], "2");
  EXPECT_EQ((*data)[19], "20");
}

TEST(AdventureDataTest, RefusedShortAndUnsafeRepliesGiveNothing) {
  for (const std::string& r :
       {reply("ABC", 19), std::string("Ok"), std::string(), std::string("Erro\r\n") + reply("ABC"),
        reply(".."), reply("."), reply(""), reply("a/b"), reply("a\\b")})
    EXPECT_FALSE(readAdventureData(r)) << r;
}

} // namespace
