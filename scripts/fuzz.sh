#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds]        (60 seconds a target by default)
#
# VARLOK_FUZZ_SEED fixes libFuzzer's random seed, so that a run repeats the
# same inputs (as far as the time allows); without it every run explores anew.
#
# Each target starts from a corpus in a temporary directory seeded from
# fuzz/seeds/<target>/ and fuzz/regressions/<target>/; the targets run side by
# side. The script prints each target's executions and coverage, and exits
# non-zero when a target crashed or failed a check. A failing input is copied
# into fuzz/regressions/<target>/, where the test suite replays it: commit it
# with the fix.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARLOK_FUZZ_BUILD:-$root/build-fuzz}
targets=(reply format dialogue keys structure)

CXX=${FUZZ_CXX:-clang++} cmake -S "$root" -B "$build" -DVARLOK_FUZZ=ON -DVARLOK_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzzer}" >/dev/null

work=$(mktemp -d /tmp/varlok-fuzz-XXXXXX)
trap 'rm -rf "$work"' EXIT

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  for saved in "$root/fuzz/seeds/$target" "$root/fuzz/regressions/$target"; do
    if [ -d "$saved" ]; then cp -r "$saved/." "$work/$target/corpus/"; fi
  done
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$work/$target/artifacts/")
  if [ -n "${VARLOK_FUZZ_SEED:-}" ]; then options+=(-seed="$VARLOK_FUZZ_SEED"); fi
  if [ -f "$root/fuzz/$target.dict" ]; then options+=(-dict="$root/fuzz/$target.dict"); fi
  ( cd "$work/$target"
    status=0
    "$build/fuzz/${target}_fuzzer" "${options[@]}" corpus >log 2>&1 || status=$?
    echo "$status" >status ) &
done
wait

failed=0
for target in "${targets[@]}"; do
  log=$work/$target/log
  status=$(cat "$work/$target/status" 2>/dev/null || echo "no status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  echo "fuzz $target: ${executions:-0} executions in ${seconds} s, ${coverage:-no coverage reported}, corpus $(ls "$work/$target/corpus" | wc -l) inputs"
  if [ "$status" != 0 ]; then
    failed=1
    echo "fuzz $target: FAILED (status $status)"
    grep -E -A 30 'ERROR|what\(\)|runtime error|Test unit written' "$log" | head -n 60 || tail -n 40 "$log"
    mkdir -p "$root/fuzz/regressions/$target"
    for artifact in "$work/$target/artifacts/"*; do
      [ -f "$artifact" ] || continue
      cp "$artifact" "$root/fuzz/regressions/$target/"
      echo "fuzz $target: failing input kept as fuzz/regressions/$target/$(basename "$artifact")"
    done
  fi
done
exit $failed
