// Run pages, the start page and the QR picture service.
#include "server/http/query.h"
#include "server/pages/pages.h"
#include "server/pages/qr.h"
#include "tests/server/server_client.h"

#include <gtest/gtest.h>
#include <png.h>

using namespace server_test;

namespace {

// A script text and the exact HTML linkedScriptHtml must make of it with prefix abc and index 7.
struct LinkCase {
  const char* label;
  const char* script;
  const char* html;
};

TEST(LinkedScriptHtmlTest, DestinationsBecomeRunPageLinks) {
  // A $name ends at a comma, an ampersand or the line end, and loses its trailing blanks. A dollar
  // sign with no name after it stays text. In a run address only Scp=name becomes the link, and
  // the Idx=1 in the script is not used.
  const LinkCase cases[] = {
      {"dollar name", "cmd= btn,1,2,3,4,up.png,$sala,dw.png",
       "cmd= btn,1,2,3,4,up.png,<a href=\"exescp.php?Idx=7&amp;Pfx=abc&amp;Scp=sala\">$sala</a>,"
       "dw.png"},
      {"run address", "cmd= map,0,0,10,10,exescp.php?Scp=nada&Idx=1",
       "cmd= map,0,0,10,10,exescp.php?<a href=\"exescp.php?Idx=7&amp;Pfx=abc&amp;Scp=nada\">"
       "Scp=nada</a>&amp;Idx=1"},
      {"line end and trailing blanks", "ir $norte  \r\nfim",
       "ir <a href=\"exescp.php?Idx=7&amp;Pfx=abc&amp;Scp=norte\">$norte</a>  \r\nfim"},
      {"name needing escapes", "$a b&<c>",
       "<a href=\"exescp.php?Idx=7&amp;Pfx=abc&amp;Scp=a%20b\">$a b</a>&amp;&lt;c&gt;"},
      {"lone dollar", "custa $ 5, $", "custa $ 5, $"},
      {"markup is escaped", "<script>alert('x')</script>",
       "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
  };
  // Every link carries the prefix and index given to the call, in the order Idx, Pfx, Scp, with
  // the ampersands escaped inside the attribute.
  for (const auto& c : cases)
    EXPECT_EQ(vornsrv::linkedScriptHtml(c.script, "abc", "7"), c.html) << c.label;
}

TEST(RunCodeTest, ReadsTheHexadecimalPairsOfPrefixIndexAndScript) {
  std::string pfx, idx, scp;
  // "abc|7|sala|"
  ASSERT_TRUE(vornsrv::decodeRunCode("6162637C377C73616C617C", pfx, idx, scp));
  EXPECT_EQ(pfx, "abc");
  EXPECT_EQ(idx, "7");
  EXPECT_EQ(scp, "sala");
  // These are refused: the empty code, an odd count of digits, characters that are not
  // hexadecimal, and the leading part of the good code that stops before the script name.
  for (const char* bad : {"", "616", "zz", "6162637C377C"})
    EXPECT_FALSE(vornsrv::decodeRunCode(bad, pfx, idx, scp)) << bad;
}

class RunPageTest : public ::testing::Test {
protected:
  // inicio links to sala by $sala, and sala links back by a run address, so each page must show a
  // link to the other.
  void SetUp() override {
    server.addAccount("dona", "d1");
    server.addAdventure("abc", "Minha_aventura", "dona");
    server.putScript("abc", "inicio", "msg= Bem-vindo\ncmd= map,0,0,9,9,$sala\n");
    server.putScript("abc", "sala", "msg= <b>sala</b>\ncmd= map,0,0,9,9,exescp.php?Scp=inicio\n");
  }
  test_support::VornsrvProcess server;
};

TEST_F(RunPageTest, ShowsTheEscapedScriptWithLinksToOtherScripts) {
  const Reply page = get(server, "/html/brenvo/exescp.php?Idx=1001&Pfx=abc&Scp=sala");
  ASSERT_EQ(page.status, 200);
  // rfind at position 0 returns 0 only when the type begins with text/html.
  EXPECT_EQ(page.contentType.rfind("text/html", 0), 0u);
  EXPECT_NE(page.body.find("&lt;b&gt;sala&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(page.body.find("<b>sala</b>"), std::string::npos);
  EXPECT_NE(page.body.find("href=\"exescp.php?Idx=1001&amp;Pfx=abc&amp;Scp=inicio\""),
            std::string::npos);
  // The adventure name stored as Minha_aventura is shown with its underscore as a space.
  EXPECT_NE(page.body.find("Minha aventura"), std::string::npos);
  // The link, resolved against the page, is a run page again.
  EXPECT_EQ(get(server, "/html/brenvo/exescp.php?Idx=1001&Pfx=abc&Scp=inicio").status, 200);
}

TEST_F(RunPageTest, StartPageAndRunCodeShowTheirScripts) {
  const Reply start = get(server, "/html/brenvo/inicio.php?Pfx=abc");
  ASSERT_EQ(start.status, 200);
  EXPECT_NE(start.body.find("Bem-vindo"), std::string::npos);
  EXPECT_NE(start.body.find("Scp=sala\">$sala</a>"), std::string::npos);
  // The code holds index 7, and the page's links carry that 7 and not the index the adventure was
  // given.
  const Reply coded = get(server, "/html/brenvo/exescp.php?Chx=6162637C377C73616C617C");
  ASSERT_EQ(coded.status, 200);
  EXPECT_NE(coded.body.find("Idx=7&amp;Pfx=abc&amp;Scp=inicio"), std::string::npos);
}

TEST_F(RunPageTest, MissingAdventureOrScriptIsNotFound) {
  EXPECT_EQ(get(server, "/html/brenvo/exescp.php?Idx=1&Pfx=zzz&Scp=inicio").status, 404);
  EXPECT_EQ(get(server, "/html/brenvo/exescp.php?Idx=1&Pfx=abc&Scp=nada").status, 404);
  // An empty prefix is treated as a missing adventure and gives 404, not a bad-request reply.
  EXPECT_EQ(get(server, "/html/brenvo/inicio.php?Pfx=").status, 404);
}

// Width, height and the grey value of the top left pixel of a PNG.
struct PngFacts {
  unsigned width = 0, height = 0;
  int corner = -1;
  // Left at 0 with corner at -1 when the bytes do not decode, so a broken picture fails every
  // check made on it.
  int darkPixels = 0;
};

PngFacts readPng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  PngFacts facts;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return facts;
  // With the format set to grey, each pixel is one byte, the buffer is width times height bytes
  // and pixels[0] is the top-left value.
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    return facts;
  facts = {image.width, image.height, pixels[0], 0};
  for (png_byte p : pixels)
    facts.darkPixels += p < 128;
  return facts;
}

// The target comes encoded whole as the chl= value, as the client sends it;
// the code holds it decoded once.
TEST_F(RunPageTest, QrChartIsA160PixelPngOfTheDecodedTarget) {
  const std::string target = server.root() + "html/brenvo/inicio.php?Pfx=abc";
  const std::string chart = "/chart?cht=qr&chs=160x160&chl=";
  const Reply reply = get(server, chart + vornsrv::percentEncode(target));
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.contentType, "image/png");
  const PngFacts facts = readPng(reply.body);
  EXPECT_EQ(facts.width, 160u);
  EXPECT_EQ(facts.height, 160u);
  EXPECT_EQ(facts.corner, 255); // the quiet zone
  // More than 5120 of the 25600 pixels must be dark, so the picture is a drawn code and not a
  // blank field.
  EXPECT_GT(facts.darkPixels, 160 * 160 / 5);
  // Comparing with a direct qrPng call on the plain target ties the served picture to exactly that
  // text.
  EXPECT_EQ(reply.body, vornsrv::qrPng(target, 160, 160));
  // A different target draws a different picture.
  EXPECT_NE(get(server, chart + vornsrv::percentEncode(target + "x")).body, reply.body);
}

TEST_F(RunPageTest, QrChartTargetsWithTheQuerysOwnMarksArriveWhole) {
  const std::string chart = "/chart?cht=qr&chs=160x160&chl=";
  // Each target holds a mark that changes its meaning if decoded a second time or read as a query
  // field: an encoded ampersand, a plus sign and a blank, and a bare percent sign.
  for (const std::string target :
       {"http://h/a.php?Pfx=a%26b&x=1", "http://h/a.php?Scp=a+b c", "http://h/%41?Pfx=50%"}) {
    const std::string encoded = vornsrv::percentEncode(target);
    const std::string expected = vornsrv::qrPng(target, 160, 160);
    EXPECT_EQ(get(server, chart + encoded).body, expected) << target;
    // The value may come before the others, too.
    EXPECT_EQ(get(server, "/chart?chl=" + encoded + "&cht=qr&chs=160x160").body, expected)
        << target;
  }
}

TEST_F(RunPageTest, BadChartRequestsAreRefused) {
  // All four are refused with 400: chl missing, a chart type other than qr, a size far past the
  // picture's, and a size that is not two numbers.
  for (const char* path : {"/chart?cht=qr&chs=160x160", "/chart?cht=pie&chs=160x160&chl=x",
                           "/chart?cht=qr&chs=99999x5&chl=x", "/chart?cht=qr&chs=abc&chl=x"})
    EXPECT_EQ(get(server, path).status, 400) << path;
}

TEST(QrPngTest, LongTargetsStillFitThePictureAndTooLongOnesFail) {
  // 1500 characters still draw a full 160 by 160 picture. 10000 are more than one code can hold,
  // and qrPng then returns empty bytes.
  const PngFacts facts = readPng(vornsrv::qrPng(std::string(1500, 'a'), 160, 160));
  EXPECT_EQ(facts.width, 160u);
  EXPECT_EQ(facts.height, 160u);
  EXPECT_TRUE(vornsrv::qrPng(std::string(10000, 'a'), 160, 160).empty());
}

} // namespace
