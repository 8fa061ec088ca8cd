#!/usr/bin/env bash
# Builds the libFuzzer targets (the picture decoders, the client's reply
# readers, the server's multipart body reader and query parser) under
# AddressSanitizer and runs each one briefly from the small seed corpus in
# fuzz/corpus/.
# Fails when a target crashes. FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j"$(nproc)"

artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in png jpeg gif replies multipart query; do
  # New inputs go to a scratch copy, so the committed seeds stay as they are.
  mkdir -p "$work/$kind"
  cp fuzz/corpus/"$kind"/* "$work/$kind/"
  echo "== fuzz_$kind for ${seconds}s"
  build-fuzz/fuzz/fuzz_"$kind" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$kind-" -print_final_stats=1 "$work/$kind" 2> "$work/$kind.log" ||
    { tail -60 "$work/$kind.log"; echo "fuzz_$kind crashed; input kept in $artifacts"; exit 1; }
  grep -E 'stat::number_of_executed_units|Done' "$work/$kind.log" | tail -2
done
