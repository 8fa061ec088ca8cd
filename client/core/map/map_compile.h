#pragma once

// Compiling the map: the QV script text of one position, and the plain
// decisions of the compile loop, so the compile page only reads its
// controls, sends and shows.

#include "client/core/map/map_file.h"
#include "client/core/text_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace mapcore {

// The compile page's settings as plain values; the defaults are the page's
// initial values. The edits' texts are written unchanged.
struct CompileSettings {
  bool overwrite = false;               // Cb1 "sobrepor": store without asking first
  bool screenPicture = false;           // Cb3 "Tela posic:"
  std::string screenPrefix = "tela";    // Ed16 "Prefixo:"
  std::string screenExtension = ".png"; // Ed17 "Ext:"
  bool textArea = false;                // Cb4 "Área texto:"
  std::string textX = "10";             // Ed1 "Px:"
  std::string textY = "10";             // Ed2 "Py:"
  std::string textWidth = "880";        // Ed3 "Wd:"
  std::string textHeight = "360";       // Ed4 "Ht:"
  std::string fontName = "Arial";       // Ed5 "Fonte:"
  std::string fontSize = "6";           // Ed6 "Sz:"
  std::string backColour = "FFFFFF";    // Ed7 "Cor fnd:"
  std::string textColour = "000000";    // Ed8 "Cor txt:"
  bool bold = false;                    // Cb5 "bold"
  bool italic = false;                  // Cb6 "italic"
  bool commandPhrase = false;           // Cb2 "Frase cmdo:"
  std::string phraseX = "10";           // Ed10 "Px:"
  std::string phraseY = "370";          // Ed11 "Py:"
  std::string phraseWidth = "400";      // Ed12 "Wd:"
  std::string phraseHeight = "25";      // Ed13 "Ht:"
  std::string commands = "frases";      // Ed14 "Cmdos:"
  std::string phraseRegister = "10";    // Ed15 "Reg:"
  std::string notFound;                 // Ed9 "Não achei..."
};

// The script of the position `index` (0 to 399, it numbers the screen
// picture) whose fields are `position`, one statement a line.
std::vector<std::string> positionScript(int index, const PositionLine& position,
                                        const CompileSettings& settings);

// The text sent for a script: each line followed by CR LF.
std::string scriptText(const std::vector<std::string>& lines);

// A script name the compile may store under: not empty after trimming, not
// "." or "..", and no slash or backslash, so it names one script of the
// adventure's folder and nothing outside it.
bool isPlainScriptName(const std::string& name);

// Leading and trailing blanks and control characters removed.
using ::trimBlanks;

enum class PositionStep {
  Skip,    // an empty cell, or a tile without a script name: nothing to do
  BadName, // named, but not a plain script name: skipped and reported
  Store,   // store `lines` as the script `name`
};

struct PositionPlan {
  PositionStep step = PositionStep::Skip;
  std::string name;
  std::vector<std::string> lines;
};

// What the compile does with map line `index`: the line is read trimmed.
PositionPlan planPosition(int index, const std::string& line, const CompileSettings& settings);

// With "sobrepor" off the server is asked first whether the name is free.
inline bool asksBeforeStoring(const CompileSettings& settings) {
  return !settings.overwrite;
}
// Either reply is "Ok" as a whole when it says yes: the existence test's
// that the name is free, the store's that the script was stored.
bool isOkReply(const std::string& reply);

// The existence test's reply for a name the adventure already has.
inline const char* const kScriptExistsReply = "Já existe este script!";

enum class NameTest {
  Free,    // "Ok": store the script
  Taken,   // the script exists and "sobrepor" is off: it is kept as it is
  Refused, // anything else (a bad login, no right to edit, a bad name):
           // the script was not stored, which the status must say
};
NameTest readNameTest(const std::string& reply);

// What one compile met, for its closing status.
struct CompileReport {
  std::optional<std::string> firstFailure; // the first script whose store failed
  std::optional<int> firstBadIndex;        // the first position skipped for its name
  std::string firstBadName;
  // A store that is refused, or either request failing, fails the script.
  void storeFailed(const std::string& name);
  void badName(int index, const std::string& name);
};

inline const char* const kCompilingStatus = "Compilando...";
inline const char* const kCompleteStatus = "Completa!";

// `Stk` after the compile: "Completa!" only when every store was accepted,
// else the first script that failed; a skipped name is named after it.
std::string compileStatus(const CompileReport& report);

} // namespace mapcore
