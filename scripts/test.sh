#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test; then builds
# the whole tree again with clang, warnings as errors, and runs the
# window-free and server tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; last, the decoders' fuzz targets, briefly.
# SKIP_CLANG=1 or SKIP_SANITIZE=1 leave a stage out when trying by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_MEDIA_BACKEND=gstreamer

stage() { echo "== $* ($(date -u +%H:%M:%S))"; }

stage "GCC build and every test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

# The targets of the list that the tree defines (a library may not exist
# yet on every branch).
defined_targets() {
  local dir=$1
  shift
  local all
  all=$(ninja -C "$dir" -t targets all | sed 's/:.*//')
  for target in "$@"; do
    grep -qx "$target" <<<"$all" && echo "$target"
  done
  return 0
}

if [ "${SKIP_CLANG:-0}" != 1 ]; then
  # Unoptimised and without debug data: this build is only for the
  # compiler's warnings, and that keeps it short on a small machine. Only
  # this build turns warnings into errors, so a newer compiler or Qt on a
  # developer's machine never stops a build there.
  stage "clang build of the whole tree, warnings as errors"
  cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="-O0 -Werror" -DCMAKE_CXX_FLAGS="-O0 -Werror"
  cmake --build build-clang -j"$jobs"
fi

if [ "${SKIP_SANITIZE:-0}" != 1 ]; then
  # Only the window-free and server test programs (and what they need) are
  # built here; leaks of the libraries below them are reported too, and
  # none is known.
  stage "window-free and server tests under ASan and UBSan"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_SANITIZE=ON
  mapfile -t programs < <(defined_targets build-sanitize platform_core_tests server_tests \
    client_picture_tests client_core_tests client_checker_tests client_map_tests \
    client_converter_tests updater_core_tests)
  cmake --build build-sanitize -j"$jobs" --target "${programs[@]}"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The programs not built here register a stand-in test each; they are left out.
  (cd build-sanitize && ctest --output-on-failure -j"$jobs" --timeout 600 -E '_NOT_BUILT$')
fi

# The decoders' fuzz targets, briefly, under AddressSanitizer.
if [ -f scripts/fuzz.sh ]; then
  stage "fuzz targets"
  bash scripts/fuzz.sh
fi
