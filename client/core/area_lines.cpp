#include "client/core/area_lines.h"

#include "client/core/preview_address.h"
#include "client/core/settings_file.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kElementStart = "cmd= ";
constexpr std::string_view kShortElements[] = {"idx", "gte", "gtr", "gtm", "gtf", "vip"};
constexpr std::string_view kAreaWords[] = {"objjog=", "objloc=",   "objdnt=", "mensag=", "tela=",
                                           "texto=",  "sendmail=", "getreg=", "frase=",  "input"};

// Reads the statement's fields from left to right.
class FieldReader {
public:
  explicit FieldReader(std::string text) : mText(std::move(text)) {}
  // The text up to the next comma; with no comma left, nothing, and the
  // text stays whole for the next field.
  std::string leading() {
    const std::size_t comma = mText.find(',');
    if (comma == std::string::npos)
      return {};
    return take(comma);
  }
  // The text up to the next comma, or all that is left.
  std::string next() {
    const std::size_t comma = mText.find(',');
    if (comma == std::string::npos)
      return rest();
    return take(comma);
  }
  std::string rest() { return std::exchange(mText, std::string()); }
  bool hasComma() const { return mText.find(',') != std::string::npos; }

private:
  std::string take(std::size_t comma) {
    std::string field = mText.substr(0, comma);
    mText.erase(0, comma + 1);
    return field;
  }
  std::string mText;
};

bool isShortElement(const std::string& function) {
  for (std::string_view name : kShortElements)
    if (function == name)
      return true;
  return false;
}

bool isAreaWord(const std::string& word) {
  for (std::string_view name : kAreaWords)
    if (word == name)
      return true;
  return false;
}

std::string rectangleText(const AreaFields& f) {
  return f.AreaX + "," + f.AreaY + "," + f.AreaWidth + "," + f.AreaHeight;
}

// The fields after the height up to the last one that is not empty.
std::string trailingFields(const AreaFields& f) {
  const std::string* fields[] = {&f.AreaP5, &f.AreaP6, &f.AreaP7};
  int last = -1;
  for (int i = 0; i < 3; ++i)
    if (!fields[i]->empty())
      last = i;
  std::string text;
  for (int i = 0; i <= last; ++i)
    text += "," + *fields[i];
  return text;
}

} // namespace

std::optional<AreaEdit> readElementLine(const std::string& line) {
  const std::string trimmed = trimBlanks(line);
  if (!trimmed.starts_with(kElementStart))
    return std::nullopt;
  FieldReader reader(trimmed.substr(kElementStart.size()));
  AreaEdit edit;
  AreaFields& f = edit.fields;
  f.AreaFunc = reader.leading();
  f.AreaX = reader.leading();
  f.AreaY = reader.leading();
  f.AreaWidth = reader.leading();
  f.AreaHeight = reader.next();
  f.AreaP5 = reader.next();
  f.AreaP6 = reader.next();
  // The eighth field carries every later one, so nothing is lost.
  f.AreaP7 = reader.rest();
  edit.mode = isShortElement(f.AreaFunc) ? kAreaShortElement : kAreaElement;
  return edit;
}

std::optional<AreaEdit> readAreaLine(const std::string& line) {
  const std::string trimmed = trimBlanks(line);
  const std::size_t blank = trimmed.find(' ');
  if (blank == std::string::npos || !isAreaWord(trimmed.substr(0, blank)))
    return std::nullopt;
  FieldReader reader(trimmed.substr(blank + 1));
  AreaEdit edit;
  edit.mode = kAreaStatement;
  AreaFields& f = edit.fields;
  f.AreaFunc = trimmed.substr(0, blank);
  f.AreaX = reader.leading();
  f.AreaY = reader.leading();
  f.AreaWidth = reader.leading();
  if (reader.hasComma()) {
    f.AreaHeight = reader.leading();
    f.AreaP5 = reader.rest();
  } else {
    f.AreaHeight = reader.rest();
  }
  return edit;
}

std::optional<std::string> rebuildAreaLine(const AreaEdit& edit) {
  const AreaFields& f = edit.fields;
  switch (edit.mode) {
  case kAreaElement:
  case kAreaShortElement:
    // A short element is written as any other, so a field after its one
    // further field is not lost.
    return "  cmd= " + f.AreaFunc + "," + rectangleText(f) + trailingFields(f);
  case kAreaStatement:
    return "  " + f.AreaFunc + " " + rectangleText(f) + (f.AreaP5.empty() ? "" : "," + f.AreaP5);
  default:
    return std::nullopt;
  }
}

int areaNumber(const std::string& text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ')
    ++begin;
  return lineToInt(text.substr(begin));
}

AreaRect moveArea(AreaRect area, int left, int top, int pictureWidth, int pictureHeight) {
  area.top = top < 0 ? 0 : top;
  if (area.top > pictureHeight - area.height)
    area.top = pictureHeight - area.height;
  area.left = left < 0 ? 0 : left;
  if (area.left > pictureWidth - area.width)
    area.left = pictureWidth - area.width;
  return area;
}

AreaRect resizeArea(AreaRect area, int handleLeft, int handleTop, int pictureWidth,
                    int pictureHeight) {
  // A corner read from the statement may lie past the handle's last place
  // on the picture; the rectangle comes back to that place first, so the
  // handle can keep both bounds and the rectangle its 8 x 8.
  area.left = std::min(area.left, std::max(pictureWidth - kHandleSize, 0));
  area.top = std::min(area.top, std::max(pictureHeight - kHandleSize, 0));
  handleLeft = std::max(std::min(handleLeft, pictureWidth - kHandleSize), area.left);
  handleTop = std::max(std::min(handleTop, pictureHeight - kHandleSize), area.top);
  area.width = handleLeft + kHandleSize - area.left;
  area.height = handleTop + kHandleSize - area.top;
  return area;
}

int nextPenIndex(int index) {
  return index >= static_cast<int>(AreaPenColors.size()) - 1 ? 0 : index + 1;
}

std::optional<int> textSizePoints(const std::string& code) {
  constexpr int kPoints[] = {8, 10, 13, 14, 18, 25, 35};
  if (code.size() != 1 || code[0] < '1' || code[0] > '7')
    return std::nullopt;
  return kPoints[code[0] - '1'];
}

int previewSide(const std::string& text) {
  const int side = areaNumber(text);
  if (side < 1 || side > kMaxPreviewSide)
    throw ConvertError("'" + text + "' is not a valid screen size (1 to 4096)");
  return side;
}

AreaRect screenArea(const std::string& px, const std::string& py, const std::string& wd,
                    const std::string& ht) {
  AreaRect area;
  area.left = areaNumber(px);
  area.top = areaNumber(py);
  area.width = previewSide(wd);
  area.height = previewSide(ht);
  return area;
}
