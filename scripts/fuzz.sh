#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them.
#
#   scripts/fuzz.sh              a fixed number of runs a target from seed 1 (CI)
#   scripts/fuzz.sh SECONDS      SECONDS a target, for exploring by hand
#
# The fixed runs repeat exactly: the same seed, the same starting corpus, the
# same count and the same memory layout give the same inputs every time, on
# any number of cores; all seven take about a minute and a half on 2 cores.
# VARLOK_FUZZ_SEED sets another seed; in the timed mode there is none unless
# it is set, so every run explores anew.
# VARLOK_WERROR=ON builds the targets with -Werror.
#
# Each target starts from a corpus in a temporary directory seeded from
# fuzz/seeds/<target>/ and fuzz/regressions/<target>/; the targets run side by
# side. The script prints each target's executions and coverage, and exits
# non-zero when a target crashed or failed a check. A failing input is copied
# into fuzz/regressions/<target>/, where the test suite replays it: commit it
# with the fix.
set -euo pipefail

seconds=${1:-}
if [ -n "$seconds" ] && ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARLOK_FUZZ_BUILD:-$root/build-fuzz}
targets=(reply format dialogue keys structure options request)
# Runs a target in the fixed mode, about 20 to 30 seconds of one core each:
# fewer for the slow keys, structure, options and request targets.
declare -A runs=([reply]=500000 [format]=100000 [dialogue]=500000 [keys]=20000 [structure]=10000 [options]=50000
                 [request]=10000)
seed=${VARLOK_FUZZ_SEED:-}
# Fixed runs start each target without address-space randomization: libFuzzer
# learns the values an input is compared with, stack addresses among them, so
# a moved stack would steer the same seed elsewhere.
fixedLayout=()
if [ -z "$seconds" ]; then
  seed=${seed:-1}
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixedLayout=(setarch "$(uname -m)" -R)
  else
    echo "fuzz: cannot turn off address-space randomization here; runs may differ from one time to the next"
  fi
fi

CXX=${FUZZ_CXX:-clang++} cmake -S "$root" -B "$build" -DVARLOK_FUZZ=ON -DVARLOK_TESTS=OFF \
  -DVARLOK_WERROR="${VARLOK_WERROR:-OFF}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzzer}" >/dev/null

work=$(mktemp -d /tmp/varlok-fuzz-XXXXXX)
trap 'rm -rf "$work"' EXIT

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  for saved in "$root/fuzz/seeds/$target" "$root/fuzz/regressions/$target"; do
    if [ -d "$saved" ]; then cp -r "$saved/." "$work/$target/corpus/"; fi
  done
  # -reload=0: each target has its corpus to itself, and rereading it on a
  # clock would run inputs at moments that differ from run to run.
  options=(-timeout=10 -rss_limit_mb=2048 -reload=0 -print_final_stats=1
           -artifact_prefix="$work/$target/artifacts/")
  if [ -n "$seconds" ]; then options+=(-max_total_time="$seconds"); else options+=(-runs="${runs[$target]}"); fi
  if [ -n "$seed" ]; then options+=(-seed="$seed"); fi
  if [ -f "$root/fuzz/$target.dict" ]; then options+=(-dict="$root/fuzz/$target.dict"); fi
  ( cd "$work/$target"
    status=0
    "${fixedLayout[@]}" "$build/fuzz/${target}_fuzzer" "${options[@]}" corpus >log 2>&1 || status=$?
    echo "$status" >status ) &
done
wait

failed=0
for target in "${targets[@]}"; do
  log=$work/$target/log
  status=$(cat "$work/$target/status" 2>/dev/null || echo "no status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  spent=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  echo "fuzz $target: ${executions:-0} executions${seed:+ from seed $seed} in ${spent:-${seconds:-?}} s," \
    "${coverage:-no coverage reported}, corpus $(ls "$work/$target/corpus" | wc -l) inputs"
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
