#pragma once

// The syntax check of a QV script: it judges form only (known keywords,
// areas inside the game window, register references inside the count,
// jumps to labels of the script, destinations among the adventure's
// scripts) and gives back the script's lines, each with its kind, with an
// error line put directly above every faulty statement. Error lines of an
// earlier check are left out, so checking twice gives the same text.
//
// For the editor: read Memo3's lines and the parameter fields as UTF-8,
// call checkScript, then rebuild Memo3 from the result in one batch (one
// edit block, one undo step), each line with styleOf(kind) from
// line_styles.h. Every line comes back, blank ones included, so n lines
// are n blocks of the document (n - 1 line feeds), a leading blank line
// too. The check itself changes nothing else: no page, no saved mark.

#include "client/core/checker/line_styles.h"
#include "client/core/checker/qv_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace checker {

// What the check reads of the adventure, each as its field holds it.
struct CheckContext {
  std::string windowWidth;              // TForm2.JanWd
  std::string windowHeight;             // TForm2.JanHt
  std::string registerCount;            // TForm2.TotReg
  std::vector<std::string> scriptNames; // the items of TForm2.Lbx2
};

struct CheckedLine {
  LineKind kind;
  std::string text;

  bool operator==(const CheckedLine&) const = default;
};

// The whole check of a script's lines (UTF-8, without line breaks).
std::vector<CheckedLine> checkScript(const std::vector<std::string>& lines,
                                     const CheckContext& context);

// One check, its routines as the editor knows them. Each lookup is made
// once per check (the label lines, the next "boxoff" of every line, the
// script names), so a check takes time in proportion to the script.
class SyntaxCheck {
public:
  SyntaxCheck(const std::vector<std::string>& lines, const CheckContext& context);
  // The lookups hold views of the object's own lines.
  SyntaxCheck(const SyntaxCheck&) = delete;
  SyntaxCheck& operator=(const SyntaxCheck&) = delete;

  // Runs the check over WorkLines once and gives the checked lines.
  std::vector<CheckedLine> run();

  // The message for a trimmed statement or label line; empty when it
  // passes. A "boxon" line with its "boxoff" appends the block and moves
  // CheckIndex onto the "boxoff" line.
  std::string CheckLine(std::string_view Line);
  std::string CheckArea(std::string_view X, std::string_view Y, std::string_view Width,
                        std::string_view Height) const;
  // `Ref` begins with "#". With a register count that is no number, every
  // numbered reference gets the range message showing the field's text.
  std::string CheckRegRef(std::string_view Ref) const;
  bool LabelExists(std::string_view Label) const;
  bool ScriptExists(std::string_view Dest) const;
  // Appends the work line at CheckIndex with the kind of `Line`.
  void EchoLine(std::string_view Line);

private:
  struct AreaOperand;
  std::string checkAreaOperand(const AreaOperand& operand) const;
  std::string checkElement(const Statement& statement) const;
  std::string checkConditional(const Statement& statement) const;
  std::string checkBlock();
  void append(LineKind kind, std::string text);

  std::vector<std::string> WorkLines;
  std::size_t CheckIndex = 0;

  std::string mRegisterCountText;
  std::optional<std::int32_t> mWindowWidth;
  std::optional<std::int32_t> mWindowHeight;
  std::optional<std::int32_t> mRegisterCount;
  std::vector<std::string> mScriptNames;
  std::unordered_set<std::string_view> mScripts;
  std::unordered_set<std::string_view> mLabelLines;
  // For each work line, the index of the first line from it on whose
  // trimmed text is "boxoff"; the line count when there is none.
  std::vector<std::size_t> mNextBoxoff;
  std::vector<CheckedLine> mOutput;
};

} // namespace checker
