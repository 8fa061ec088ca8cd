#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

// A colour value as the windows hold it: $00BBGGRR, red in the low byte.
using Color = std::uint32_t;

inline constexpr Color clMaroon = 0x000080;
inline constexpr Color clLime = 0x00FF00;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clFuchsia = 0xFF00FF;

inline QColor toQColor(Color c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline Color fromQColor(const QColor& c) {
  return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

} // namespace platform
