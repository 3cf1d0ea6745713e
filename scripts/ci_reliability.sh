#!/usr/bin/env bash
# Reliability: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the default run under valgrind memcheck, and
# every fuzz target for a fixed number of runs from a fixed seed, so that a
# run repeats exactly. Exits non-zero on any failure; nothing is retried.
#
#   scripts/ci_reliability.sh
#
# VARLOK_WERROR=ON builds the sanitized suite and the fuzz targets with
# -Werror, as CI does.
#
# Needs (Debian 12) what scripts/test.sh installs, and clang,
# libclang-rt-14-dev and valgrind (.ci/run installs those).
#
# Build directories: build-asan for the sanitized suite, build-fuzz for the
# fuzz targets, and build-valgrind for a Release build linked dynamically
# (valgrind cannot follow the heap of the statically linked program).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
asan=$root/build-asan
release=$root/build-valgrind
werror=${VARLOK_WERROR:-OFF}

echo "== reliability 1/3: the test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
# Sanitized, a run forks and allocates several times slower: the sweeps that
# fail each allocation of whole runs in turn take minutes, so every test gets
# ten times its time.
cmake -S "$root" -B "$asan" -DVARLOK_SANITIZE=ON -DVARLOK_WERROR="$werror" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARLOK_TIMEOUT_SCALE=10 >/dev/null
cmake --build "$asan" -j"$jobs" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The terminal sessions run on their own after the rest, so that the busiest
# part of the sanitized suite does not share the machine with them; each runs
# once, and a failure fails the check.
#
# RunSequence.NoFileHandleLeftIsTooManyFiles is left out: it uses up every file
# descriptor, and UndefinedBehaviorSanitizer's vptr check then cannot open the
# pipe it probes memory with, so it reports a valid Console as an "invalid
# vptr". It runs in the plain suite.
ctest --test-dir "$asan" --output-on-failure -j"$jobs" \
  -E '^TerminalSession\.|^RunSequence\.NoFileHandleLeftIsTooManyFiles$'
ctest --test-dir "$asan" --output-on-failure -j"$jobs" -R '^TerminalSession\.'

echo "== reliability 2/3: the default run under valgrind memcheck"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DVARLOK_TESTS=OFF -DVARLOK_STATIC_LINK=OFF \
  -DVARLOK_WERROR="$werror" >/dev/null
cmake --build "$release" -j"$jobs" --target varlok >/dev/null
run=$(mktemp -d /tmp/varlok-valgrind-XXXXXX)
trap 'rm -rf "$run"' EXIT
for _ in $(seq 13); do echo; done >"$run/answers"
(cd "$run" && valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes \
  "$release/varlok" <answers >transcript)
grep -q "Elements Generated: Links=   400 Nodes=   201 Panes=   380" "$run/transcript"
test -s "$run/VIMO.INC"
echo "valgrind: the default run is clean"

echo "== reliability 3/3: fuzzing, a fixed number of runs from a fixed seed"
# The same runs every time: CI repeats the exploration that passed before, and
# a new finding comes from a longer run (scripts/fuzz.sh SECONDS), not at
# random in an unrelated submission.
VARLOK_WERROR=$werror "$root/scripts/fuzz.sh"
echo "reliability: all passed"
