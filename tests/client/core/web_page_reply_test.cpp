/*
 * Tests the web page reply helpers. webPageFields reads an edit reply into WebPageFields only when
 * the first line is "Ok" and the lines run at least through the status. activeCaption turns the
 * active flag into "sim" or "não". webPageStoreKeys builds the query pairs for storing a page,
 * adding the administrator's pairs only on request. nextOrder steps the shown order and keeps it
 * within 0 to 5. pagePrefixes returns the trimmed page list or nothing for a refusal.
 */
#include "client/core/web_page_reply.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(WebPageReplyTest, TheFieldsComeFromTheirLines) {
  // The line order is Ok, active flag, author, order, title, icon, QR code, type, status. Every
  // line after that is one description line, empty lines included. The final CRLF adds no empty
  // line, so "Outra\r\n" ends a three-line description.
  const auto page = webPageFields("Ok\r\n*\r\nana\r\n3\r\nCasa velha\r\nic.png\r\nqr.png\r\n"
                                  "jog\r\nEm teste\r\nUma linha\r\n\r\nOutra\r\n");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->active, "sim");
  EXPECT_EQ((Lines{page->author, page->order, page->title, page->icon, page->qrCode, page->type,
                   page->status}),
            (Lines{"ana", "3", "Casa velha", "ic.png", "qr.png", "jog", "Em teste"}));
  EXPECT_EQ(page->description, (Lines{"Uma linha", "", "Outra"}));
}

TEST(WebPageReplyTest, OnlyADashReadsAsNotActive) {
  const struct {
    const char* flag;
    const char* caption;
  } cases[] = {{"-", "não"}, {"*", "sim"}, {"", "sim"}, {"--", "sim"}, {"não", "sim"}};
  for (const auto& c : cases)
    EXPECT_EQ(activeCaption(c.flag), c.caption) << c.flag;
}

// A reply that stops before the status line is no page; one that stops
// right after it is a page without description.
TEST(WebPageReplyTest, ShortAndRefusedRepliesAreNoPage) {
  EXPECT_FALSE(webPageFields(""));
  EXPECT_FALSE(webPageFields("Você não pode editar esta aventura!"));
  // The status is the ninth line, so a reply ending after the type line is no page. The next case
  // shows that a lowercase "ok" is refused even when it has nine lines.
  EXPECT_FALSE(webPageFields("Ok\r\n-\r\nana\r\n0\r\nT\r\n\r\n\r\nadv"));
  EXPECT_FALSE(webPageFields("ok\r\n-\r\nana\r\n0\r\nT\r\n\r\n\r\nadv\r\nnovo"));
  const auto page = webPageFields("Ok\r\n-\r\nana\r\n0\r\nT\r\n\r\n\r\nadv\r\nnovo");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->active, "não");
  EXPECT_TRUE(page->description.empty());
}

TEST(WebPageReplyTest, TheStoreSendsTheAdministratorPairsOnlyWhenAsked) {
  const WebPageFields page{"sim",           "Equipe",      "4",   "Casa da colina",
                           "meu icone.png", "qr code.png", "pec", "Em teste agora",
                           {"ignorada"}};
  // The author's six pairs put underscores for the spaces in the title and status, but keep the
  // spaces in the icon and QR code names. Pfx takes the first argument, and the description is
  // never sent.
  const QueryKeys author = {{"Pfx", "cast"},
                            {"Tit", "Casa_da_colina"},
                            {"Stx", "Em_teste_agora"},
                            {"Icn", "meu icone.png"},
                            {"Tip", "pec"},
                            {"Qrc", "qr code.png"}};
  EXPECT_EQ(webPageStoreKeys("cast", page, false), author);
  QueryKeys admin = author;
  // The administrator's four pairs come after the author's six. Atv turns the caption back into
  // "*" or "-", Dta repeats the prefix, and then come the author and the order.
  admin.insert(admin.end(), {{"Atv", "*"}, {"Dta", "cast"}, {"Atr", "Equipe"}, {"Pri", "4"}});
  EXPECT_EQ(webPageStoreKeys("cast", page, true), admin);
  WebPageFields inactive = page;
  inactive.active = "não";
  EXPECT_EQ(webPageStoreKeys("cast", inactive, true)[6],
            (std::pair<std::string, std::string>{"Atv", "-"}));
}

TEST(WebPageReplyTest, TheOrderStaysWithinZeroToFive) {
  // A readable number is stepped and then clamped, so "7" with -1 gives 6, clamped to 5. Text that
  // is not a whole number counts as 0, so "...", "", "3x" and " 3" with +1 give 1. "-3" with +1
  // gives -2, clamped to 0. "9999999999" is beyond int, yet with +1 it still gives 5.
  const struct {
    const char* shown;
    int step, next;
  } cases[] = {{"5", 1, 5},
               {"0", -1, 0},
               {"...", 1, 1},
               {"...", -1, 0},
               {"7", 1, 5},
               {"7", -1, 5},
               {"2", 1, 3},
               {"2", -1, 1},
               {"-3", 1, 0},
               {"", 1, 1},
               {"3x", 1, 1},
               {" 3", 1, 1},
               {"99999999999999999999", -1, 0},
               {"9999999999", 1, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(nextOrder(c.shown, c.step), c.next) << c.shown << " " << c.step;
  // A second sign makes no number: not -3.
  EXPECT_EQ(nextOrder("+-3", 1), 1);
}

TEST(WebPageReplyTest, ThePageListIsTrimmedAndARefusalIsNoList) {
  // Each line after "Ok" is trimmed of blanks and tabs, and a bare "Ok" gives an empty list. A
  // refusal or an empty reply gives no list at all, which is not the same as an empty one.
  EXPECT_EQ(pagePrefixes("Ok\r\n cast \r\noutra\t"), (Lines{"cast", "outra"}));
  EXPECT_EQ(pagePrefixes("Ok"), Lines{});
  EXPECT_FALSE(pagePrefixes("Só o administrador pode listar as páginas!"));
  EXPECT_FALSE(pagePrefixes(""));
}

} // namespace
