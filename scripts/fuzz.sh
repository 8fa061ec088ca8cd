#!/usr/bin/env bash
# Runs each libFuzzer target (the picture decoders, the client's reply
# readers, the server's multipart body reader and query parser) briefly from
# the small seed corpus in fuzz/corpus/, as many at once as there are CPUs,
# under AddressSanitizer and UndefinedBehaviorSanitizer. The targets come
# from the clang build (scripts/configure-clang.sh), built here if need be.
# Fails when a target crashes. FUZZ_SECONDS sets the time per target;
# FUZZ_BUILD the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
build=${FUZZ_BUILD:-build-clang}
kinds=(png jpeg gif replies multipart query)

bash scripts/configure-clang.sh "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${kinds[@]/#/fuzz_}"

artifacts=$build/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz_one() {
  local kind=$1
  # New inputs go to a scratch copy, so the committed seeds stay as they are.
  mkdir -p "$work/$kind"
  cp fuzz/corpus/"$kind"/* "$work/$kind/"
  if ! "$build"/fuzz/fuzz_"$kind" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$kind-" -print_final_stats=1 "$work/$kind" 2>"$work/$kind.log"; then
    tail -60 "$work/$kind.log"
    echo "fuzz_$kind crashed; input kept in $artifacts"
    return 1
  fi
  echo "== fuzz_$kind, ${seconds}s: $(grep -E 'stat::number_of_executed_units' "$work/$kind.log")"
}

# In rounds of as many targets as there are CPUs, each round waited for whole.
failed=0
pids=()
for kind in "${kinds[@]}"; do
  fuzz_one "$kind" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$(nproc)" ] || [ "$kind" = "${kinds[-1]}" ]; then
    for pid in "${pids[@]}"; do
      wait "$pid" || failed=1
    done
    pids=()
  fi
done
exit "$failed"
