/*
 * Checks the script-name helpers: the new-script template, the hex code for the run page, the QR
 * and run-page addresses, and the complaints for new scripts, renames and new adventures. A
 * complaint is an optional string that is empty when the input is accepted, and each test's cases
 * fix which check answers first.
 */
#include "client/core/script_names.h"

#include <gtest/gtest.h>

namespace {

// --- The page's plain rules

TEST(ScriptTemplateTest, ThreeLinesNamingTheScript) {
  EXPECT_EQ(newScriptTemplate("sala"),
            (std::vector<std::string>{
                "//=== Script: sala ==============================", "  retscp= sala", "  fim"}));
  // The heading's length is the name's part plus 30 equals signs, so it grows with the name.
  EXPECT_EQ(newScriptTemplate("sala")[0].size(), std::string("//=== Script: sala ").size() + 30);
}

TEST(RunPageCodeTest, EachByteAsTwoUpperCaseDigits) {
  // The three fields are joined by "|" (7C), and one more "|" follows the last field, so three
  // empty fields give 7C7C7C.
  EXPECT_EQ(runPageCode("a", "", ""), "617C7C7C");
  EXPECT_EQ(runPageCode("abc", "7", "sala"), "6162637C377C73616C617C");
  EXPECT_EQ(runPageCode("", "", ""), "7C7C7C");
  // Bytes above 127 (UTF-8 of "ç") keep their 8-bit value.
  EXPECT_EQ(runPageCode("\xc3\xa7", "1", "z"), "C3A77C317C7A7C");
}

// The QR code holds a plain-ASCII address: the target is encoded whole as
// the service's value, its own prefix encoded before that.
TEST(QrAddressTest, ServiceQueryThenTheTargetEncodedWhole) {
  const std::string site = "http://site/";
  // The prefix is encoded into Pfx=, so "ção" becomes %C3%A7%C3%A3o.
  EXPECT_EQ(startPageTarget(site, "ção"), "http://site/html/brenvo/inicio.php?Pfx=%C3%A7%C3%A3o");
  EXPECT_EQ(qrAddress("https://qr/", startPageTarget(site, "abc")),
            "https://qr/chart?cht=qr&chs=160x160&chl="
            "http%3A%2F%2Fsite%2Fhtml%2Fbrenvo%2Finicio.php%3FPfx%3Dabc");
  // The prefix is encoded twice: "a&b" becomes a%26b in the target, and encoding the whole target
  // turns that % into %25, giving a%2526b.
  EXPECT_EQ(qrAddress("https://qr/", startPageTarget(site, "a&b")),
            "https://qr/chart?cht=qr&chs=160x160&chl="
            "http%3A%2F%2Fsite%2Fhtml%2Fbrenvo%2Finicio.php%3FPfx%3Da%2526b");
  // The run-page target carries the hex code as Chx, and the QR size is fixed at 160x160.
  EXPECT_EQ(qrAddress("https://qr/", runPageTarget(site, "a", "7", "s")),
            "https://qr/chart?cht=qr&chs=160x160&chl="
            "http%3A%2F%2Fsite%2Fhtml%2Fbrenvo%2Fexescp.php%3FChx%3D617C377C737C");
}

TEST(RunPageAddressTest, PreviewAndDesktopBrowser) {
  // The preview's base already holds the page's folder, while the external address adds
  // html/brenvo/ to the site; both encode Pfx and Scp.
  EXPECT_EQ(previewRunPage("http://w/html/brenvo/", "7", "abc", "sala"),
            "http://w/html/brenvo/exescp.php?Idx=7&Pfx=abc&Scp=sala");
  EXPECT_EQ(externalRunPage("http://s/", "7", "abc", "sala"),
            "http://s/html/brenvo/exescp.php?Idx=7&Pfx=abc&Scp=sala");
  EXPECT_EQ(previewRunPage("http://w/", "7", "a b", "a+b&c=50%#"),
            "http://w/exescp.php?Idx=7&Pfx=a%20b&Scp=a%2Bb%26c%3D50%25%23");
  EXPECT_EQ(externalRunPage("http://s/", "7", "abc", "sala 2"),
            "http://s/html/brenvo/exescp.php?Idx=7&Pfx=abc&Scp=sala%202");
}

struct NameCase {
  const char* name;
  std::optional<std::string> complaint;
};

// An empty name, an exact match with an existing name, a name with a slash or backslash, or a name
// equal to "." or ".." is refused; dots inside a name pass.
TEST(NewScriptComplaintTest, EmptyExistingAndHostileNames) {
  const std::vector<std::string> existing = {"inicio", "sala"};
  const NameCase cases[] = {
      {"", "Defina um nome!!!"},
      {"sala", "Já existe este script!!!"},
      {"Sala", std::nullopt}, // the test is exact
      {"sala nova", std::nullopt},
      {"cozinha.v2", std::nullopt},
      {"../fora", "Nome de script inválido!!!"},
      {"..", "Nome de script inválido!!!"},
      {"a/b", "Nome de script inválido!!!"},
      {"/etc/x", "Nome de script inválido!!!"},
      {"a\\b", "Nome de script inválido!!!"},
      {".", "Nome de script inválido!!!"},
      {"x..y", std::nullopt}, // dots inside a name stay in the folder
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newScriptComplaint(c.name, existing), c.complaint);
  }
}

// A missing selection is reported first, even when a name is typed, then an empty name, then an
// exact clash; case counts.
TEST(RenameComplaintTest, SelectionThenNameThenClash) {
  const std::vector<std::string> existing = {"inicio", "sala"};
  EXPECT_EQ(renameComplaint(false, "", existing), "Selecione um script!!!");
  EXPECT_EQ(renameComplaint(false, "novo", existing), "Selecione um script!!!");
  EXPECT_EQ(renameComplaint(true, "", existing), "Defina um novo nome!!!");
  EXPECT_EQ(renameComplaint(true, "inicio", existing), "Já existe este script!!!");
  EXPECT_EQ(renameComplaint(true, "Inicio", existing), std::nullopt);
}

// The prefix length must be 3 to 6 characters, counted as characters and not bytes, and the prefix
// is not trimmed.
TEST(NewAdventureComplaintTest, NameThenPrefixThenItsLength) {
  const struct {
    const char* name;
    const char* prefix;
    std::optional<std::string> complaint;
  } cases[] = {
      {"", "", "Defina uma nome para a aventura!!!"},
      {"", "abc", "Defina uma nome para a aventura!!!"},
      {"Casa", "", "Defina uma prefixo para a aventura!!!"},
      {"Casa", "ab", "Entre 3 e 6 caracteres para o prefixo!!!"},
      {"Casa", "abcdefg", "Entre 3 e 6 caracteres para o prefixo!!!"},
      {"Casa", "abc", std::nullopt},
      {"Casa", "abcdef", std::nullopt},
      {"Casa", "\xc3\xa7\xc3\xa3o", std::nullopt}, // three characters, six bytes
      {"Casa", " ab", std::nullopt},               // sent as typed, blank included
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.prefix);
    EXPECT_EQ(newAdventureComplaint(c.name, c.prefix), c.complaint);
  }
}

} // namespace
