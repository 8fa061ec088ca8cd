#!/usr/bin/env bash
# Installs what is needed and refuses a wrong-way include; builds everything
# with GCC and runs every test (the fuzz targets' seed corpora included);
# then builds the whole tree once more with clang, warnings as errors, under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the window-free and
# server tests in that build, and last runs the fuzz targets of that build
# briefly. SKIP_GCC=1 or SKIP_CLANG=1 leave a build out when trying by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_MEDIA_BACKEND=gstreamer

stage() { echo "== $* ($(date -u +%H:%M:%S))"; }

stage "layers"
bash scripts/check-layers.sh

# The GCC tests mostly wait on their servers and browsers, so they run
# beside the clang build instead of before it; their log is shown at the end.
gcc_tests_pid=
if [ "${SKIP_GCC:-0}" != 1 ]; then
  stage "GCC build"
  # Lightly optimised (-O1, the tests' own code -O0) and without debug
  # data: the debug data of Qt's headers takes half of a unit's compile
  # time, -O2 another third of the rest, and no one reads a core file of
  # this build. The benchmarks are run by hand, never here; the clang
  # build below still compiles them for its warnings.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORN_BENCH=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
  cmake --build build -j"$jobs"
  stage "every test (beside the clang build)"
  (cd build && ctest --output-on-failure -j"$((jobs * 2))" --timeout 300) >build/tests.log 2>&1 &
  gcc_tests_pid=$!
fi

if [ "${SKIP_CLANG:-0}" != 1 ]; then
  stage "clang build of the whole tree, warnings as errors, ASan and UBSan"
  bash scripts/configure-clang.sh build-clang
  cmake --build build-clang -j"$jobs"

  # This build registers only the window-free and server programs (and the
  # fuzz corpora); leaks of the libraries below them are reported too, and
  # none is known.
  stage "window-free and server tests under ASan and UBSan"
  (
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-clang && ctest --output-on-failure -j"$jobs" --timeout 600
  )

  stage "fuzz targets"
  FUZZ_BUILD=build-clang bash scripts/fuzz.sh
fi

if [ -n "$gcc_tests_pid" ]; then
  gcc_tests=0
  wait "$gcc_tests_pid" || gcc_tests=$?
  stage "every test: its log"
  tail -n 80 build/tests.log
  [ "$gcc_tests" = 0 ] || exit "$gcc_tests"
fi
stage "done"
