// The JPEG loader on arbitrary bytes: it reports failure by its result.
#include "client/main/picture/jpeg_loader.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QImage image;
  loadJpegFile(fuzzInputFile(data, size), image);
  return 0;
}
