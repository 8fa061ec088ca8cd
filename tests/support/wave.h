#pragma once

// Small sound files for the tests that play or carry sounds.

#include <cstdint>
#include <string>

namespace test_support {

inline void putLittle16(std::string& s, std::uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}

inline void putLittle32(std::string& s, std::uint32_t v) {
  putLittle16(s, std::uint16_t(v & 0xFFFF));
  putLittle16(s, std::uint16_t(v >> 16));
}

// A WAVE file of 8 kHz mono 16-bit sound: a square wave of the given
// level, samples long. Another level gives other bytes of the same size.
inline std::string squareWave(std::uint32_t samples, std::uint16_t level) {
  std::string data;
  for (std::uint32_t i = 0; i < samples; ++i)
    putLittle16(data, std::uint16_t((i % 40 < 20) ? level : -level));
  std::string w = "RIFF";
  putLittle32(w, 36 + std::uint32_t(data.size()));
  w += "WAVEfmt ";
  putLittle32(w, 16);
  putLittle16(w, 1);
  putLittle16(w, 1);
  putLittle32(w, 8000);
  putLittle32(w, 16000);
  putLittle16(w, 2);
  putLittle16(w, 16);
  w += "data";
  putLittle32(w, std::uint32_t(data.size()));
  return w + data;
}

} // namespace test_support
