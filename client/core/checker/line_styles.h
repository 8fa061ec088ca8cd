#pragma once

// What each checked line is, and how the editor shows it. Colours are
// written as the screen keeps them: 0x00BBGGRR, red in the low byte.

#include <cstdint>
#include <string_view>

namespace checker {

enum class LineKind {
  Error,   // an error line, put above the faulty line
  Label,   // the trimmed line begins with ":"
  Comment, // the trimmed line begins with "//"
  Plain,   // a statement, a blank line, a line of a free-text block
};

struct LineStyle {
  std::uint32_t colour;
  bool bold;
  bool italic;
};

inline constexpr LineStyle kErrorStyle = {0x0000FF, true, false};  // red
inline constexpr LineStyle kLabelStyle = {0xFF0000, true, false};  // blue
inline constexpr LineStyle kCommentStyle = {0x808000, true, true}; // teal
inline constexpr LineStyle kPlainStyle = {0x000000, false, false}; // black

constexpr LineStyle styleOf(LineKind kind) {
  switch (kind) {
  case LineKind::Error:
    return kErrorStyle;
  case LineKind::Label:
    return kLabelStyle;
  case LineKind::Comment:
    return kCommentStyle;
  case LineKind::Plain:
    break;
  }
  return kPlainStyle;
}

// 0x00BBGGRR to 0x00RRGGBB, the order QColor and the web take.
constexpr std::uint32_t rgbOf(std::uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// "error", "label", "comment" or "plain": the kind as the golden files and
// the benchmark's file mode print it.
constexpr std::string_view kindName(LineKind kind) {
  switch (kind) {
  case LineKind::Error:
    return "error";
  case LineKind::Label:
    return "label";
  case LineKind::Comment:
    return "comment";
  case LineKind::Plain:
    break;
  }
  return "plain";
}

} // namespace checker
