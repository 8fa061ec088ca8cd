/*
 * Checks runPageScript, which returns the Scp value of an address only when it points to the
 * lower-case html/brenvo/exescp.php page, and trimBlanks.
 */
#include "client/core/preview_address.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct AddressCase {
  const char* url;
  std::optional<std::string> script;
};

// Scp may stand anywhere in the query, and only its first value counts. The value is decoded once,
// with + read as a blank, and trailing blanks are kept. A value that decodes to xvlt gives no
// script, even when it was written escaped.
const AddressCase kAddresses[] = {
    {"http://h/html/brenvo/exescp.php?Idx=7&Pfx=ABC&Scp=sala", "sala"},
    {"http://h/html/brenvo/exescp.php?Scp=sala&Pfx=ABC&Idx=7", "sala"},
    {"http://h/html/brenvo/exescp.php?Scp=a b &x=1", "a b "},
    {"http://h/html/brenvo/exescp.php?Scp=", ""},
    {"http://h/html/brenvo/exescp.php?Scp=um&Scp=dois", "um"},
    {"http://h/vornnc/fkolm/ajuda.php?Scp=sala", std::nullopt},
    {"http://h/HTML/BRENVO/exescp.php?Scp=sala", std::nullopt},
    {"http://h/html/brenvo/inicio.php?Pfx=ABC", std::nullopt},
    {"http://h/html/brenvo/exescp.php?Pfx=ABC&Scp=xvlt", std::nullopt},
    // Decoded once: "%2B" is a plus, "+" a blank, "%2525" a "%25".
    {"http://h/html/brenvo/exescp.php?Idx=7&Scp=a%2Bb", "a+b"},
    {"http://h/html/brenvo/exescp.php?Scp=50%25&Pfx=ABC", "50%"},
    {"http://h/html/brenvo/exescp.php?Scp=a%26b%3D1%23%3F&Pfx=ABC", "a&b=1#?"},
    {"http://h/html/brenvo/exescp.php?Scp=sala+2", "sala 2"},
    {"http://h/html/brenvo/exescp.php?Scp=a%2525", "a%25"},
    {"http://h/html/brenvo/exescp.php?Scp=a%C3%A7%C3%A3o", "a\xc3\xa7\xc3\xa3o"},
    {"http://h/html/brenvo/exescp.php?Scp=ação", "a\xc3\xa7\xc3\xa3o"},
    {"http://h/html/brenvo/exescp.php?Scp=xvl%74", std::nullopt},
};

TEST(PreviewAddressTest, ScriptOfARunPage) {
  for (const AddressCase& c : kAddresses) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(runPageScript(c.url), c.script);
  }
}

TEST(PreviewAddressTest, TrimRemovesBlanksAtBothEnds) {
  // Tabs count as blanks at the ends; blanks inside the text stay.
  EXPECT_EQ(trimBlanks("  sala \t"), "sala");
  EXPECT_EQ(trimBlanks("a b"), "a b");
  EXPECT_EQ(trimBlanks("   "), "");
}

} // namespace
