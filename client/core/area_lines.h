#pragma once

// The screen-area editor's rules that need no window: reading an element
// ("cmd= ") or area statement into its fields, writing it back, keeping the
// rectangle on the picture and the rectangle's pen colours.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The kinds of edit, as the editor's mode holds them.
inline constexpr std::uint8_t kAreaClosed = 0;
inline constexpr std::uint8_t kAreaElement = 1;
inline constexpr std::uint8_t kAreaStatement = 2;
inline constexpr std::uint8_t kAreaShortElement = 3;

// The fields of the statement being edited, text as read from it. For an
// element AreaP5 to AreaP7 are the fields after the height, AreaP7 holding
// the eighth and every later field with their commas; for an area
// statement AreaP5 holds everything after the height.
struct AreaFields {
  std::string AreaFunc, AreaX, AreaY, AreaWidth, AreaHeight, AreaP5, AreaP6, AreaP7;
};

struct AreaEdit {
  std::uint8_t mode = kAreaClosed;
  AreaFields fields;
};

// An element edit of the line: only a trimmed line that begins "cmd= ".
// The short elements ("idx", "gte", "gtr", "gtm", "gtf", "vip") give
// kAreaShortElement, the others kAreaElement.
std::optional<AreaEdit> readElementLine(const std::string& line);
// An area-statement edit: only a trimmed line that begins with one of the
// area words followed by a blank.
std::optional<AreaEdit> readAreaLine(const std::string& line);
// The statement rebuilt from the fields, always indented by two blanks;
// the fields after the height are written up to the last one that is not
// empty. A closed edit gives nothing.
std::optional<std::string> rebuildAreaLine(const AreaEdit& edit);

// A number of the statement or of the parameters page: optional leading
// blanks, an optional sign and decimal digits; anything else raises
// ConvertError.
int areaNumber(const std::string& text);

// The rectangle as the window holds it.
struct AreaRect {
  int left = 0, top = 0, width = 0, height = 0;
};
// The rectangle moved to (left, top) and kept on a picture of the given
// size: the top first, then the left; a rectangle larger than the picture
// ends at a negative position.
AreaRect moveArea(AreaRect area, int left, int top, int pictureWidth, int pictureHeight);
// The handle's side; the rectangle is never smaller than the handle.
inline constexpr int kHandleSize = 8;
// The rectangle with its 8 x 8 handle moved to (left, top): the handle
// stays right of and below the rectangle's top-left corner and on the
// picture, and the rectangle's bottom-right corner follows it, so the
// rectangle is never smaller than the handle. A rectangle whose top-left
// corner lies past the picture less the handle is first moved back there.
AreaRect resizeArea(AreaRect area, int handleLeft, int handleTop, int pictureWidth,
                    int pictureHeight);

// The pens the rectangle cycles through (colour values, red in the low
// byte), and the index of the pen after the given one.
inline constexpr std::array<std::uint32_t, 7> AreaPenColors = {
    0xFF0000, 0x000000, 0xFFFFFF, 0xFFFF00, 0x0000FF, 0x000080, 0x00FF00};
int nextPenIndex(int index);

// The font size in points of a text element's size code "1" to "7";
// nothing for any other text.
std::optional<int> textSizePoints(const std::string& code);

// The screen area of the parameters page, checked before a picture is
// made of it: whole numbers, the sizes from 1 to 4096 pixels; else
// ConvertError.
inline constexpr int kMaxPreviewSide = 4096;
AreaRect screenArea(const std::string& px, const std::string& py, const std::string& wd,
                    const std::string& ht);
// A size of the screen picture from 1 to kMaxPreviewSide; else ConvertError.
int previewSide(const std::string& text);
