#!/usr/bin/env bash
# Configures the clang build in the folder given (build-clang by default):
# the whole tree with warnings as errors, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the libFuzzer targets. One build serves
# the warnings check, the sanitizer tests and the fuzz run, so each file is
# compiled once for all three; the window units, which this build does not
# run, are compiled for the warnings alone (cmake/VornCheckedOnly.cmake).
# Only this build turns warnings into errors, so a newer compiler or Qt on a
# developer's machine never stops a build there. Further arguments go to
# cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-clang}
shift || true
# No optimisation and line tables only: the sanitizers' reports name the
# lines, and the build stays short on a small machine (optimising the
# instrumented code took half of this build's time; the tests it runs
# mostly wait on their servers).
flags="-O0 -gline-tables-only -Werror"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVORN_SANITIZE=ON -DVORN_FUZZ=ON -DVORN_WINDOWS_CHECKED_ONLY=ON -DBUILD_TESTING=ON "$@"
