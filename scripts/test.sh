#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"

export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_MEDIA_BACKEND=gstreamer
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

# The decoders' fuzz targets, briefly, under AddressSanitizer.
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
