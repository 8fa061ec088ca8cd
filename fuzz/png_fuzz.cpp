// The PNG decoder on arbitrary bytes: it may only raise its two errors.
#include "client/main/picture/PngUnit.h"
#include "fuzz/fuzz_file.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzzInputFile(data, size);
  try {
    QImage fresh;
    LoadPngToBitmap(path, fresh);
    // An existing bitmap takes the row-by-row painting instead.
    QImage existing(3, 2, QImage::Format_RGB32);
    existing.fill(0xFF808080u);
    LoadPngToBitmap(path, existing);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
