#!/usr/bin/env bash
# A round of planted faults: plants each fault of ROUND/faults/NNN.patch (one
# small mistake in one source file, as a unified diff) in a varlok tree,
# builds it, runs the whole suite, records whether some test caught the
# fault, and puts the tree back. The faults are best chosen by someone who
# has not read the tests, from the program's code alone.
#
#   VARLOK_FAULTS=ROUND scripts/fault_round.sh COMMIT_OR_WORKTREE [LABEL]
#
# COMMIT_OR_WORKTREE: a git worktree of varlok (used as it is, it must have no
# uncommitted changes in tracked files), or a commit of this repository,
# which is checked out in a clone ROUND/tree-LABEL (kept for the next run).
# LABEL names the results: ROUND/results-LABEL.tsv (id, caught / survived /
# does-not-compile / does-not-apply, the first tests that failed), the logs
# in ROUND/logs-LABEL/. Default: the tree's short commit id. The ids listed
# (one a line, first field) in ROUND/equivalent-LABEL.txt, or else
# ROUND/equivalent.txt, are faults that change nothing a user can see: the
# score leaves them out. The unchanged tree's suite runs first, and a failure
# there stops the round (a fault would count as caught for nothing).
# Environment: FAULTS="001 007" runs only those; JOBS (default 8, at most 8);
# SCORE_ONLY=1 scores the results already recorded.
set -uo pipefail

here=$(realpath "${VARLOK_FAULTS:?set VARLOK_FAULTS to the folder of the round, with faults/NNN.patch}")
repo=$(cd "$(dirname "$0")/.." && pwd)  # where a commit is looked up
target=${1:?usage: VARLOK_FAULTS=ROUND scripts/fault_round.sh COMMIT_OR_WORKTREE [LABEL]}
jobs=${JOBS:-8}
[ "$jobs" -gt 8 ] && jobs=8

if [ -d "$target" ] && git -C "$target" rev-parse --show-toplevel >/dev/null 2>&1; then
  tree=$(git -C "$target" rev-parse --show-toplevel)
  label=${2:-$(git -C "$tree" rev-parse --short HEAD)}
else
  commit=$(git -C "$repo" rev-parse --verify "$target^{commit}") || { echo "no such commit or worktree: $target" >&2; exit 2; }
  label=${2:-$(git -C "$repo" rev-parse --short "$commit")}
  tree=$here/tree-$label
  if [ ! -d "$tree/.git" ]; then
    git clone -q --no-checkout "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir)" "$tree" || exit 2
  fi
  git -C "$tree" fetch -q "$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir)" "$commit" 2>/dev/null
  git -C "$tree" checkout -q --detach "$commit" || exit 2
fi

if ! git -C "$tree" diff --quiet HEAD --; then
  echo "$tree has uncommitted changes in tracked files: refusing to plant faults there" >&2
  exit 2
fi

build=$tree/build
results=$here/results-$label.tsv
logs=$here/logs-$label
mkdir -p "$logs"

# Configured once, with the options scripts/test.sh gives.
if [ ! -f "$build/CMakeCache.txt" ]; then
  if command -v npm >/dev/null && [ -x "$tree/tests/e2e/tools/install_node_tools.sh" ]; then
    "$tree/tests/e2e/tools/install_node_tools.sh" "$build" >"$logs/node_tools.log" 2>&1 ||
      echo "node tools did not install: their tests report themselves skipped"
  fi
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$tree" -B "$build" "${generator[@]}" -DVARLOK_TESTS=ON -DVARLOK_WERROR=OFF \
    -DVARLOK_NODE_TOOLS="$build/node_tools" >"$logs/configure.log" 2>&1 || { echo "configure failed: $logs/configure.log" >&2; exit 2; }
fi

RunSuite() {  # $1: log file; prints the failing tests, one per line
  (cd "$build" && ctest -j"$jobs" --timeout 180 >"$1" 2>&1)
  local rc=$?
  # The name alone: a parameterised test's "  # GetParam() = ..." dump is dropped.
  sed -n '/The following tests FAILED:/,$p' "$1" | sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\) (\(.*\))$/\1 [\2]/p' |
    sed 's/  # GetParam() = .* \[/ [/'
  return $rc
}

# SCORE_ONLY=1: the score of the results already recorded, nothing run.
if [ -z "${SCORE_ONLY:-}" ]; then
echo "== $label: the unmodified tree ($tree)"
if ! cmake --build "$build" -j"$jobs" >"$logs/baseline-build.log" 2>&1; then
  echo "the unmodified tree does not build: $logs/baseline-build.log" >&2
  exit 1
fi
failed=$(RunSuite "$logs/baseline-ctest.log")
rc=$?
if [ $rc -ne 0 ] || [ -n "$failed" ]; then
  echo "the unmodified suite fails; a fault would count as caught for nothing:" >&2
  echo "$failed" >&2
  exit 1
fi
if ! grep -qE 'tests passed' "$logs/baseline-ctest.log"; then
  echo "the unmodified suite ran no test: $logs/baseline-ctest.log" >&2
  exit 1
fi
echo "   $(grep -E 'tests passed' "$logs/baseline-ctest.log")"

Revert() {  # $1: the patch
  local files
  files=$(sed -n 's#^+++ b/##p; s#^--- a/##p' "$1" | sort -u)
  git -C "$tree" reset -q -- $files 2>/dev/null
  git -C "$tree" checkout -q HEAD -- $files 2>/dev/null
  rm -f $(for f in $files; do echo "$tree/$f.orig" "$tree/$f.rej"; done)
}

printf 'id\tresult\tdetail\n' >"$results"
patches=("$here"/faults/*.patch)
if [ -n "${FAULTS:-}" ]; then
  patches=()
  for id in $FAULTS; do patches+=("$here/faults/$id.patch"); done
fi
for patch in "${patches[@]}"; do
  id=$(basename "$patch" .patch)
  how=""
  if git -C "$tree" apply -q --check "$patch" 2>/dev/null; then
    git -C "$tree" apply -q "$patch"
  elif git -C "$tree" apply -q -3 "$patch" 2>/dev/null && ! git -C "$tree" diff --name-only --diff-filter=U | grep -q .; then
    how=" (3-way)"
  else
    Revert "$patch"
    if (cd "$tree" && patch -p1 -s -f --fuzz=3 --dry-run <"$patch" >/dev/null 2>&1); then
      (cd "$tree" && patch -p1 -s -f --fuzz=3 --no-backup-if-mismatch <"$patch" >/dev/null 2>&1)
      how=" (fuzz)"
    else
      Revert "$patch"
      printf '%s\tdoes-not-apply\t\n' "$id" >>"$results"
      echo "$id does-not-apply"
      continue
    fi
  fi
  if ! cmake --build "$build" -j"$jobs" >"$logs/$id-build.log" 2>&1; then
    result=does-not-compile
    detail="see logs-$label/$id-build.log"
  else
    failed=$(RunSuite "$logs/$id-ctest.log")
    rc=$?
    if [ -n "$failed" ] || [ $rc -ne 0 ]; then
      result=caught
      detail="$(echo "$failed" | head -n 4 | paste -sd ';' -)"
      more=$(echo "$failed" | sed -n '5,$p' | grep -c .)
      [ "$more" -gt 0 ] && detail="$detail; +$more more"
      [ -z "$detail" ] && detail="ctest exit $rc"
    else
      result=survived
      detail=""
    fi
  fi
  Revert "$patch"
  printf '%s\t%s\t%s\n' "$id" "$result$how" "$detail" >>"$results"
  echo "$id $result$how ${detail:0:160}"
done

# Leave the tree built as it is.
cmake --build "$build" -j"$jobs" >"$logs/final-build.log" 2>&1
fi

equivalents=$here/equivalent-$label.txt
[ -f "$equivalents" ] || equivalents=$here/equivalent.txt
declare -A equivalent=()
if [ -f "$equivalents" ]; then
  while read -r id _; do [ -n "$id" ] && [ "${id:0:1}" != "#" ] && equivalent[$id]=1; done <"$equivalents"
fi
planted=0 caught=0 survived=0 noCompile=0 noApply=0 equal=0
while IFS=$'\t' read -r id result _; do
  [ "$id" = id ] && continue
  case "$result" in
    does-not-apply*) noApply=$((noApply + 1)); continue ;;
  esac
  planted=$((planted + 1))
  case "$result" in
    caught*) caught=$((caught + 1)) ;;
    does-not-compile*) noCompile=$((noCompile + 1)) ;;
    survived*)
      survived=$((survived + 1))
      [ -n "${equivalent[$id]:-}" ] && equal=$((equal + 1)) ;;
  esac
done <"$results"
counted=$((planted - equal - noCompile))
echo "== $label: planted $planted, caught $caught, survived $survived (equivalent $equal), does not compile $noCompile, does not apply $noApply"
if [ $counted -gt 0 ]; then
  echo "score: caught / (planted - equivalent - not compiling) = $caught / $counted = $(awk -v c=$caught -v n=$counted 'BEGIN { printf "%.1f%%", 100 * c / n }')"
fi
echo "results: $results"
