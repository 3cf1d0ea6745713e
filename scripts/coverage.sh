#!/usr/bin/env bash
# Coverage: builds varlok and its tests with gcc's --coverage, unoptimised,
# runs the whole suite (scripts/test.sh, so every test whose tool is here
# runs), then reports the line and branch coverage of the program's own code:
# the product folders, not tests/, fuzz/, bench/ or system headers.
#
#   scripts/coverage.sh [BUILD-DIR]      (default build-coverage)
#
# Prints a table per folder and in total: lines, every branch gcc counts, and
# the branches left when those only an exception can take and those of lines
# without code are set aside (gcovr's --exclude-throw-branches and
# --exclude-unreachable-branches). Writes into BUILD-DIR: coverage.txt (that
# table), coverage.json (gcovr's summary per file) and coverage/index.html
# (every file, line by line, with the second branch figure). Fails when the
# build or a test fails, never on a figure.
#
# Needs what scripts/test.sh installs, and gcovr (Debian: apt-get install
# gcovr); run as root it installs gcovr, run as another user it names it and stops.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-coverage}")
productFolders=(analysis app arithmetic base console files numbers pipeline platform shape structure writers)

if ! command -v gcovr >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "== installing gcovr"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq gcovr >/dev/null
  else
    echo "Coverage needs gcovr (Debian, as root: apt-get install gcovr)." >&2
    exit 1
  fi
fi

# Counts from an earlier run would add to this one's, and a test program's
# listing of its tests at build time adds none that the suite does not.
if [ -d "$build" ]; then find "$build" -name '*.gcda' -delete; fi

# -O0: every line and branch stays where the source has it. The build's own
# floating-point flags (-ffp-contract=off -fno-fast-math) stay on. The cut
# list measures in a second thread: its counters are updated atomically. Each
# folder is compiled against its view of the tree (build/include_views): a
# header is counted under its own path, whichever view it was read through.
# VARLOK_COVERAGE: a test's child process writes its counts before it ends
# (tests/support/child_run.cpp).
coverageFlags="-O0 -g --coverage -fprofile-update=atomic -DVARLOK_COVERAGE"
for folder in "${productFolders[@]}"; do
  coverageFlags+=" -fprofile-prefix-map=$build/include_views/$folder=$root"
done
# A run that cannot write its counts (a test's file-size limit below the size
# of a counts file) says so here, not on the standard error its test reads.
export GCOV_ERROR_FILE=$build/gcov-errors.txt
rm -f "$GCOV_ERROR_FILE"
# Tests run varlok as user nobody where they run as root: with every file and
# directory of the build open to all, its runs add their counts too.
umask 000
# -O0 with counters is several times slower than the tests' build: the sweeps
# get ten times their time.
VARLOK_BUILD=$build "$root/scripts/test.sh" -DCMAKE_BUILD_TYPE=Coverage -DVARLOK_TIMEOUT_SCALE=10 \
  -DCMAKE_CXX_FLAGS_COVERAGE="$coverageFlags" -DCMAKE_EXE_LINKER_FLAGS_COVERAGE=--coverage

echo "== coverage of ${productFolders[*]}"
filter="($(IFS='|'; echo "${productFolders[*]}"))/"
# A counts file spoiled by a process that could not finish writing it (one
# killed while it wrote) makes gcov show a branch taken a negative number of
# times, which gcovr cannot read: it skips the branch, and the count of such
# branches is printed. Without -j: gcovr in parallel waits for ever after an
# error. The last argument: the counts of this build directory alone, not of
# others beside it.
gcovrRun=(gcovr --root "$root" --object-directory "$build" --filter "$filter" --gcov-ignore-parse-errors "$build")
cd "$root"
"${gcovrRun[@]}" --json-summary "$build/coverage-all.json" 2>"$build/gcovr-warnings.txt"
mkdir -p "$build/coverage"
"${gcovrRun[@]}" --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$build/coverage.json" --html-details "$build/coverage/index.html" 2>>"$build/gcovr-warnings.txt"

# The table: per folder and in total, from the two summaries.
python3 - "$build/coverage-all.json" "$build/coverage.json" "${productFolders[@]}" <<'EOF' |
import json, sys
allBranches, reached = (json.load(open(path))["files"] for path in sys.argv[1:3])
folders = sys.argv[3:]

def Sums(files, folder):
    chosen = [f for f in files if folder is None or f["filename"].startswith(folder + "/")]
    return [sum(f[key] for f in chosen) for key in ("line_covered", "line_total", "branch_covered", "branch_total")]

def Percent(covered, total):
    return f"{100 * covered / total:5.1f} % {covered:>6}/{total:<6}" if total else f"{'-':>21}"

print(f"{'folder':<10} {'lines':>21}   {'branches, all':>21}   {'branches, no throw':>21}")
for folder in folders + [None]:
    lines, lineTotal, branches, branchTotal = Sums(reached, folder)
    _, _, everyBranch, everyBranchTotal = Sums(allBranches, folder)
    print(f"{folder or 'total':<10} {Percent(lines, lineTotal)}   {Percent(everyBranch, everyBranchTotal)}"
          f"   {Percent(branches, branchTotal)}")
EOF
  tee "$build/coverage.txt"
rm "$build/coverage-all.json"
skipped=$(grep -c 'UnknownLineType: branch .* taken -' "$build/gcovr-warnings.txt" || true)
if [ "$skipped" -gt 0 ]; then echo "Branches skipped for a negative count: $((skipped / 2))"; fi
if [ -s "$GCOV_ERROR_FILE" ]; then
  echo "Runs that could not write their counts: $(wc -l <"$GCOV_ERROR_FILE") complaints in $GCOV_ERROR_FILE"
fi
echo "Report: $build/coverage/index.html"
