#pragma once

// The statements the editor inserts by a click: the instruction palette's
// entries, grouped as the palette shows them, and the Script page's
// templates with sample operands.

#include <array>
#include <span>
#include <string>
#include <string_view>

// An entry of the palette: the statement form that a click inserts, and
// the line shown beneath it.
struct PaletteEntry {
  std::string_view caption;
  std::string_view description;
};

// A group inserts its captions as statements ("  " + caption) or, the
// "cmd=" group, as screen elements ("  cmd= " + caption).
enum class PaletteKind { Statement, Element };

struct PaletteGroup {
  std::string_view panel; // the group's panel on the palette
  std::string_view heading;
  PaletteKind kind;
  std::span<const PaletteEntry> entries;
};

// The seven groups from top to bottom.
extern const std::array<PaletteGroup, 7> PaletteGroups;

// The line a click on an entry of a group of that kind inserts; the
// caption goes in exactly as it reads, placeholders and trailing blank.
std::string paletteLine(PaletteKind kind, std::string_view caption);

// A side-column label that inserts a fixed line.
struct FixedTemplate {
  std::string_view label;
  std::string_view caption;
  std::string_view line;
};
extern const std::array<FixedTemplate, 13> FixedTemplates;

// The object-area labels ("objjog=", "objloc=") share one handler that
// takes the statement word from the clicked label's caption.
std::string objectAreaLine(std::string_view caption);

// An area as the parameters page holds it, four texts taken as they stand.
struct AreaTexts {
  std::string px, py, width, height;
};
// "  mensag= px,py,width,height", the adventure's message area.
std::string messageAreaLine(const AreaTexts& area);
// "  tela= px,py,width,height", the area of the position's picture.
std::string screenAreaLine(const AreaTexts& area);

// The line before which a template goes: the caret line while it is a line
// of the text; past the end the template is appended, before an empty last
// line (a text that ends in a line break) or after the last line.
int templateInsertionLine(int lineCount, bool lastLineEmpty, int caretLine);
