/*
 * Builds each map position's script and the compile loop's choices. planPosition trims and parses
 * a map line, refuses names that are not plain and hands Store plans the lines of positionScript.
 * readNameTest sorts the existence test's reply. CompileReport keeps only the first failure and
 * the first bad name, and compileStatus turns them into the closing text.
 */
#include "client/core/map/map_compile.h"

#include "client/core/map/map_grid.h"

namespace mapcore {

// The style is "B" or "b" for bold, "I" or "i" for italic, a fixed "u", then the text colour; with
// the defaults it reads "biu000000".
static void addTextArea(std::vector<std::string>& lines, const CompileSettings& s) {
  // The size comes before the font: that is the statement's operand order.
  const std::string style =
      std::string(s.bold ? "B" : "b") + (s.italic ? "I" : "i") + "u" + s.textColour;
  lines.push_back("  texto= " + s.textX + "," + s.textY + "," + s.textWidth + "," + s.textHeight +
                  "," + s.fontSize + "," + s.fontName + "," + s.backColour + "," + style);
  lines.push_back("  boxon");
  lines.push_back("  boxoff");
}

static std::string phraseLine(const CompileSettings& s) {
  return "  frase= " + s.phraseX + "," + s.phraseY + "," + s.phraseWidth + "," + s.phraseHeight +
         "," + s.commands + "," + s.phraseRegister + "," + s.notFound + ",";
}

// One link a present exit, side by side from x 0 in steps of 150.
static void addLinks(std::vector<std::string>& lines, const PositionLine& p) {
  // x moves on only for exits that are written, so with just east and west present their links sit
  // at 0 and 150.
  int x = 0;
  for (const std::string* exit : {&p.north, &p.east, &p.south, &p.west}) {
    if (exit->empty())
      continue;
    lines.push_back("  cmd= lnk," + std::to_string(x) + ",50,150,30,5," + *exit + ",$" + *exit);
    x += 150;
  }
}

std::vector<std::string> positionScript(int index, const PositionLine& position,
                                        const CompileSettings& settings) {
  const std::string& name = position.name;
  std::vector<std::string> lines{
      "//=== posição: " + name + " =============================",
      "  setpos= " + name,
      "  retscp= " + name,
      "  cmd= msg,0,0,500,50,6,Posição " + name + ".,BIu000000",
  };
  // The picture name is prefix, index and extension: position 7 with the defaults gives
  // "tela7.png".
  if (settings.screenPicture)
    lines.push_back("  telpos= " + settings.screenPrefix + std::to_string(index) +
                    settings.screenExtension);
  if (settings.textArea)
    addTextArea(lines, settings);
  if (settings.commandPhrase)
    lines.push_back(phraseLine(settings));
  addLinks(lines, position);
  lines.push_back("  fim");
  return lines;
}

std::string scriptText(const std::vector<std::string>& lines) {
  return crLfText(lines);
}

bool isPlainScriptName(const std::string& name) {
  const std::string trimmed = trimBlanks(name);
  if (trimmed.empty() || trimmed == "." || trimmed == "..")
    return false;
  return name.find_first_of("/\\") == std::string::npos;
}

PositionPlan planPosition(int index, const std::string& line, const CompileSettings& settings) {
  const std::string trimmed = trimBlanks(line);
  // A blank line and a line whose name field reads empty both give the default Skip plan with no
  // name and no lines.
  if (trimmed.empty())
    return {};
  const PositionLine position = parsePositionLine(trimmed);
  if (position.name.empty())
    return {};
  if (!isPlainScriptName(position.name))
    return {PositionStep::BadName, position.name, {}};
  return {PositionStep::Store, position.name, positionScript(index, position, settings)};
}

bool isOkReply(const std::string& reply) {
  return reply == "Ok";
}

NameTest readNameTest(const std::string& reply) {
  if (isOkReply(reply))
    return NameTest::Free;
  // Any reply other than "Ok" or the exact existence text counts as Refused.
  return reply == kScriptExistsReply ? NameTest::Taken : NameTest::Refused;
}

void CompileReport::storeFailed(const std::string& name) {
  if (!firstFailure)
    firstFailure = name;
}

void CompileReport::badName(int index, const std::string& name) {
  // Only the first bad position is kept, index and name together, so the status names the earliest
  // one.
  if (firstBadIndex)
    return;
  firstBadIndex = index;
  firstBadName = name;
}

std::string compileStatus(const CompileReport& report) {
  // A failed "hall" and a bad name "a/b" at index 25 give: Falhou: hall Nome inválido: "a/b" (1 X
  // 5).
  std::string status = report.firstFailure ? "Falhou: " + *report.firstFailure : kCompleteStatus;
  if (report.firstBadIndex)
    status += " Nome inválido: \"" + report.firstBadName + "\" (" +
              coordsCaption(*report.firstBadIndex) + ")";
  return status;
}

} // namespace mapcore
