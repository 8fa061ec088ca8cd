/*
 * Checks a QV script line by line and returns every line tagged with its kind, with an error line
 * placed above each faulty one. The constructor drops the error lines of an earlier check, empties
 * blank lines, notes the next "boxoff" for each index, and collects the script names and the label
 * lines. CheckLine picks the tests by keyword. A "boxon" moves the shared cursor CheckIndex past
 * its own block.
 */
#include "client/core/checker/syntax_check.h"

#include "client/core/checker/check_messages.h"
#include "script_words/qv_tables.h"

namespace checker {

namespace {

// The lines that a check examines: blank lines become empty and the error
// lines of an earlier check are left out; every other line stays as it is.
std::vector<std::string> workLinesOf(const std::vector<std::string>& lines) {
  std::vector<std::string> work;
  work.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string_view trimmed = trimLine(line);
    // An empty entry keeps the blank line's place, and dropping old error lines stops a second
    // check from stacking its messages on the first.
    if (trimmed.empty())
      work.emplace_back();
    else if (!trimmed.starts_with(kErrorMark))
      work.push_back(line);
  }
  return work;
}

std::vector<std::size_t> nextBoxoffOf(const std::vector<std::string>& lines) {
  // Entry i is the first "boxoff" at or after i, or lines.size() if none follows; for the lines
  // boxon, x, boxoff the entries are 2, 2, 2, 3.
  std::vector<std::size_t> next(lines.size() + 1, lines.size());
  for (std::size_t i = lines.size(); i-- > 0;)
    next[i] = trimLine(lines[i]) == "boxoff" ? i : next[i + 1];
  return next;
}

} // namespace

struct SyntaxCheck::AreaOperand {
  std::string_view value;
  const std::optional<std::int32_t>& windowSize;
  std::string_view notNumber;
  std::string_view outside;
  // A position must also not be negative; a width or height may be.
  bool position;
};

std::vector<CheckedLine> checkScript(const std::vector<std::string>& lines,
                                     const CheckContext& context) {
  return SyntaxCheck(lines, context).run();
}

SyntaxCheck::SyntaxCheck(const std::vector<std::string>& lines, const CheckContext& context)
    : WorkLines(workLinesOf(lines)), mRegisterCountText(context.registerCount),
      mWindowWidth(qvNumber(context.windowWidth)), mWindowHeight(qvNumber(context.windowHeight)),
      mRegisterCount(qvNumber(context.registerCount)), mScriptNames(context.scriptNames),
      mNextBoxoff(nextBoxoffOf(WorkLines)) {
  mScripts.insert(mScriptNames.begin(), mScriptNames.end());
  for (const std::string& line : WorkLines) {
    const std::string_view trimmed = trimLine(line);
    if (trimmed.starts_with(':'))
      mLabelLines.insert(trimmed);
  }
}

std::vector<CheckedLine> SyntaxCheck::run() {
  mOutput.clear();
  mOutput.reserve(WorkLines.size());
  // CheckIndex is a member because checkBlock advances it over a block's lines; the loop's
  // increment then steps past the "boxoff".
  for (CheckIndex = 0; CheckIndex < WorkLines.size(); ++CheckIndex) {
    const std::string_view line = trimLine(WorkLines[CheckIndex]);
    if (line.empty()) {
      append(LineKind::Plain, {});
      continue;
    }
    if (line.starts_with("//")) {
      EchoLine(line);
      continue;
    }
    const std::string message = CheckLine(line);
    if (!message.empty())
      append(LineKind::Error, errorLine(message));
    // The line follows its error line, so the message sits directly above it; after a block, this
    // call echoes the "boxoff".
    EchoLine(WorkLines[CheckIndex]);
  }
  return std::move(mOutput);
}

std::string SyntaxCheck::CheckLine(std::string_view Line) {
  // A line that ends in a colon is a malformed label: "fim:" gives the label message ending
  // "(:fim)".
  if (Line.ends_with(':'))
    return labelSyntaxMessage(Line.substr(0, Line.size() - 1));
  if (Line.find(' ') == std::string_view::npos) {
    // A one-word line passes if it is a known one-word statement or a label; only "boxon" goes on
    // to the block check.
    if (isOneWordStatement(Line) || Line.starts_with(':'))
      return {};
    if (Line != "boxon")
      return std::string(kUnknownStatement);
    return checkBlock();
  }
  const Statement statement = splitStatement(Line);
  const auto& operands = statement.operands;
  std::string message;
  if (!IsKeyword(statement.keyword))
    message = kUnknownStatement;
  if (isElementKeyword(statement.keyword)) {
    message = checkElement(statement);
    if (!message.empty())
      return message;
  }
  // A valid area of an area statement clears an unknown keyword's message.
  if (isAreaKeyword(statement.keyword)) {
    message = CheckArea(operands[0], operands[1], operands[2], operands[3]);
    if (!message.empty())
      return message;
  }
  const int label = labelOperand(statement.keyword);
  if (label >= 0) {
    // A label that exists ends the check here, so a conditional whose label is found never reaches
    // checkConditional.
    if (LabelExists(operands[label]))
      return message;
    message = kNoLabelDefinition;
  }
  if (isIfKeyword(statement.keyword)) {
    const std::string conditional = checkConditional(statement);
    if (!conditional.empty())
      return conditional;
  }
  return message;
}

// An element statement: its function, then its destination, then its area.
std::string SyntaxCheck::checkElement(const Statement& statement) const {
  const auto& operands = statement.operands;
  if (!isElementFunction(operands[0]))
    return std::string(kNoElementFunction);
  const int destination = destinationOperand(operands[0]);
  if (destination >= 0 && !ScriptExists(operands[destination]))
    return std::string(kNoDestinationScript);
  return CheckArea(operands[1], operands[2], operands[3], operands[4]);
}

// A conditional carries an element statement from operand 2 on, so its
// operands stand three places further; its area is not looked at.
std::string SyntaxCheck::checkConditional(const Statement& statement) const {
  constexpr int kShift = 3;
  const auto& operands = statement.operands;
  // A blank inside operand 2 is reported as a missing comma.
  if (operands[2].find(' ') != std::string_view::npos)
    return std::string(kNoDelimiter);
  const int destination = destinationOperand(operands[kShift]);
  // With the function at operand 3, a destination index d from the table is read at operand d + 3.
  if (destination >= 0 && !ScriptExists(operands[destination + kShift]))
    return std::string(kNoDestinationScript);
  return {};
}

// A "boxon" line: the lines up to the next "boxoff" are free text, shown
// as they stand and judged by nobody.
std::string SyntaxCheck::checkBlock() {
  const std::size_t boxoff = mNextBoxoff[CheckIndex];
  // Without a later "boxoff" the block is unclosed, and run then checks the lines after it as
  // statements.
  if (boxoff == WorkLines.size())
    return std::string(kBoxonNotClosed);
  // The "boxon" line and each line before the "boxoff" go out plain and unchecked; CheckIndex
  // stops on the "boxoff" for run to echo.
  for (; CheckIndex < boxoff; ++CheckIndex)
    append(LineKind::Plain, WorkLines[CheckIndex]);
  return {};
}

std::string SyntaxCheck::CheckArea(std::string_view X, std::string_view Y, std::string_view Width,
                                   std::string_view Height) const {
  const AreaOperand operands[] = {
      {X, mWindowWidth, kNumericX, kOutsideX, true},
      {Y, mWindowHeight, kNumericY, kOutsideY, true},
      {Width, mWindowWidth, kNumericWidth, kWidthTooLarge, false},
      {Height, mWindowHeight, kNumericHeight, kHeightTooLarge, false},
  };
  for (const AreaOperand& operand : operands) {
    std::string message = checkAreaOperand(operand);
    if (!message.empty())
      return message;
  }
  return {};
}

std::string SyntaxCheck::checkAreaOperand(const AreaOperand& operand) const {
  if (operand.value.starts_with('#'))
    return CheckRegRef(operand.value);
  const std::optional<std::int32_t> value = qvNumber(operand.value);
  if (!value)
    return std::string(operand.notNumber);
  // Only positions must not be negative: an X of "-5" is outside, while a width of "-5" goes on to
  // the window bound and passes.
  if (operand.position && *value < 0)
    return std::string(operand.outside);
  if (!operand.windowSize)
    return std::string(operand.notNumber);
  // A value equal to the window size passes: an X of "400" fits a width of 400, and "401" does
  // not.
  if (*value > *operand.windowSize)
    return std::string(operand.outside);
  return {};
}

std::string SyntaxCheck::CheckRegRef(std::string_view Ref) const {
  // With a count of 10, "#7" passes, "#11" gives the range message showing "10", and "#" alone is
  // a bad reference.
  const std::optional<std::int32_t> number = qvNumber(Ref.substr(1));
  if (!number)
    return std::string(kBadRegisterReference);
  // With no count to compare with, no reference can be shown to lie
  // inside it; the message shows the field as it stands.
  if (!mRegisterCount || *number > *mRegisterCount)
    return registerRangeMessage(mRegisterCountText);
  return {};
}

bool SyntaxCheck::LabelExists(std::string_view Label) const {
  const std::string target = ":" + std::string(Label);
  // The built ":label" is trimmed the same way as the stored label lines, so an operand with
  // trailing blanks still matches.
  return mLabelLines.count(trimLine(target)) != 0;
}

bool SyntaxCheck::ScriptExists(std::string_view Dest) const {
  // "$name" names a script directly; otherwise "Scp=" names it up to the next "&", so
  // "exescp.php?Scp=sala3&Idx=1" looks up "sala3".
  if (Dest.starts_with('$') && mScripts.count(Dest.substr(1)) != 0)
    return true;
  const std::size_t scp = Dest.find("Scp=");
  if (scp == std::string_view::npos)
    return false;
  const std::string_view name = Dest.substr(scp + 4);
  return mScripts.count(name.substr(0, name.find('&'))) != 0;
}

void SyntaxCheck::EchoLine(std::string_view Line) {
  const std::string_view trimmed = trimLine(Line);
  LineKind kind = LineKind::Plain;
  if (trimmed.starts_with(':'))
    kind = LineKind::Label;
  else if (trimmed.starts_with("//"))
    kind = LineKind::Comment;
  // The kind is read from the given text, but the stored text is always the current work line, so
  // its indentation is kept.
  append(kind, WorkLines[CheckIndex]);
}

void SyntaxCheck::append(LineKind kind, std::string text) {
  mOutput.push_back({kind, std::move(text)});
}

} // namespace checker
