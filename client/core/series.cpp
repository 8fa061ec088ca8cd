/*
 * Turns the series form into a range of numbers and, for each number, a script name and its lines.
 * The name feeds the header and the place and return marks.
 */
#include "client/core/series.h"

#include "client/core/editor_text.h"
#include "client/core/whole_number.h"

std::optional<int32_t> wholeNumber(const std::string& typed) {
  return readWholeNumber(typed);
}

SeriesRange seriesRange(const SeriesForm& form) {
  // Each bound falls back on its own: a first of "x" and a last of "5" give 1 to 5.
  return {wholeNumber(form.first).value_or(1), wholeNumber(form.last).value_or(2)};
}

std::string seriesScriptName(const SeriesForm& form, int64_t number) {
  return form.commonName + std::to_string(number);
}

std::vector<std::string> seriesScriptLines(const SeriesForm& form, int64_t number) {
  const std::string name = seriesScriptName(form, number);
  std::vector<std::string> lines{"//=== posição: " + name + " " + std::string(39, '=')};
  if (!form.screenName.empty())
    lines.push_back("  telpos= " + form.screenName + std::to_string(number) + form.screenPattern);
  if (form.markPlace)
    lines.push_back("  setpos= " + name);
  if (form.markReturn)
    lines.push_back("  retscp= " + name);
  const std::vector<std::string> common = editorLines(form.commonText);
  if (common.empty())
    lines.emplace_back();
  lines.insert(lines.end(), common.begin(), common.end());
  lines.push_back("  fim");
  return lines;
}

std::string scriptNotStored(const std::string& scriptName, const std::string& reply) {
  return "Script " + scriptName + " não gravado: " + reply;
}
