#pragma once
// The size limit shared by the picture decoders, so a file that declares a
// huge image fails as unreadable instead of exhausting memory.

#include <cstdint>

constexpr uint64_t kPictureMaxBytes = 256ull * 1024 * 1024;

// True when a width x height bitmap of 32-bit pixels stays under the limit.
inline bool pictureFitsLimit(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height * 4 <= kPictureMaxBytes;
}
