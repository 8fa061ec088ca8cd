/*
 * Checks saveRefusal, which compares the place a text came from with the script about to be saved,
 * and isLocalCopyOf, which decides whether a local file name is a copy of a script.
 */
#include "client/core/script_owner.h"

#include <gtest/gtest.h>

namespace {

const ScriptPlace kSala{"http://a/", "ana", "abc", "sala"};

// Copies kSala and changes one string member through the member pointer, so each case differs from
// kSala in exactly one field.
ScriptPlace with(std::string ScriptPlace::*field, const std::string& value) {
  ScriptPlace place = kSala;
  place.*field = value;
  return place;
}

// A text with no owner and a text from another script each get their own message naming the
// scripts; a different server, login or prefix shares one message. Names compare exactly, so "sala
// " is another script.
TEST(SaveRefusalTest, OnlyTheTargetsOwnTextIsStored) {
  const struct {
    const char* name;
    std::optional<ScriptPlace> owner;
    std::optional<std::string> refusal;
  } cases[] = {
      {"its own", kSala, std::nullopt},
      {"no script's", std::nullopt,
       "Este texto não pertence a nenhum script: crie ou abra um script antes de gravar!"},
      {"another script's", with(&ScriptPlace::script, "cave1"),
       "Este texto pertence ao script cave1, não ao script sala: abra o script antes de "
       "gravar!"},
      {"a name with a blank", with(&ScriptPlace::script, "sala "),
       "Este texto pertence ao script sala , não ao script sala: abra o script antes de "
       "gravar!"},
      {"another adventure's", with(&ScriptPlace::pfx, "xyz"),
       "Este texto veio de outra aventura, conta ou servidor: abra o script antes de gravar!"},
      {"another account's", with(&ScriptPlace::login, "bia"),
       "Este texto veio de outra aventura, conta ou servidor: abra o script antes de gravar!"},
      {"another server's", with(&ScriptPlace::server, "http://b/"),
       "Este texto veio de outra aventura, conta ou servidor: abra o script antes de gravar!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(saveRefusal(c.owner, kSala), c.refusal) << c.name;
}

// A copy's file name is the script name, then optionally (n) with n a positive number with no
// leading zero, then .scp. A slash in the script name matches an underscore in the file name, and
// an empty script name matches nothing.
TEST(LocalCopyTest, TheNumberedCopiesOfAScript) {
  const struct {
    const char* file;
    const char* script;
    bool copy;
  } cases[] = {
      {"sala.scp", "sala", true},
      {"sala(1).scp", "sala", true},
      {"sala(12).scp", "sala", true},
      {"sala(0).scp", "sala", false},
      {"sala(01).scp", "sala", false},
      {"sala().scp", "sala", false},
      {"sala(x).scp", "sala", false},
      {"salas.scp", "sala", false},
      {"sala.txt", "sala", false},
      {"cave1.scp", "sala", false},
      {"sala(1).scp", "sala(1)", true},
      {"a_b.scp", "a/b", true},
      {".scp", "", false},
      {"sala", "sala", false},
      {"sal.scp", "sala", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isLocalCopyOf(c.file, c.script), c.copy) << c.file << " of " << c.script;
}

} // namespace
