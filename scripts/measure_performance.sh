#!/usr/bin/env bash
# Measures whole runs of varlok against the floor of writing their bytes.
#
#   scripts/measure_performance.sh [ROUNDS]      (ROUNDS defaults to 11, at least 5)
#
# Builds the Release tool in build-perf, then, in one sitting and in a scratch
# directory inside the build directory (a real file system, the same one for
# every file):
#   - for domes of V x H = 50 x 50, 100 x 100 and 200 x 200 (square(ish)
#     lattice, links, nodes and panes, base name Big), runs the tool driven by
#     a file of answers and, in turn, copies the file it wrote with cp onto the
#     copy of the round before, ROUNDS times each, interleaved. Both replace an
#     existing file of the same size in the same directory, as the tool does;
#     caches are warm from a first run of each that is not counted;
#   - prints the median wall time of each, their ratio, the cost per element
#     and the tool's peak resident memory (getrusage of the child process),
#     then the cost of each step up in size per element added.
#
# VARLOK_UNDER_TEST=/path/to/varlok measures that binary instead of the one
# built here, for comparing builds in the same sitting of the same machine.
set -euo pipefail

rounds=${1:-11}
if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 5)); then
  echo "usage: $0 [ROUNDS >= 5]" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-perf
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARLOK_BENCHMARKS=ON -DVARLOK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target varlok varlok_run_once >/dev/null

varlok=${VARLOK_UNDER_TEST:-$build/varlok}
run_once=$build/bench/varlok_run_once
scratch=$(mktemp -d "$build/measure.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# The answers of a dome of V x H: defaults for radii and height, links, nodes
# and panes on, default element radii, pane type 2, base name Big (BIG.INC).
write_answers() {
  printf '%s\n' 1 "" "" "" "$1" "$2" "" "" "" "" "" 2 Big >"answers-$1x$2.txt"
}

# One timed run: prints "wall_us maxrss_kb" and fails unless the run ends with status 0.
timed() {
  local report
  report=$("$run_once" "$@")
  [[ $report == *" status=0" ]] || {
    echo "run failed: $* -> $report" >&2
    exit 1
  }
  local wall=${report#wall_us=}
  wall=${wall%% *}
  local rss=${report#*maxrss_kb=}
  rss=${rss%% *}
  echo "$wall $rss"
}

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
largest() { printf '%s\n' "$@" | sort -n | tail -1; }

echo "varlok against cp of its output: $rounds interleaved rounds each, medians of wall time"
echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo), kernel $(uname -r)"
echo "binary: $varlok"
echo "scratch: $scratch ($(findmnt -n -o FSTYPE -T "$scratch" 2>/dev/null || stat -f -c %T "$scratch") file system)"
echo
printf '%-9s %9s %12s %10s %9s %7s %14s %14s %10s\n' "V x H" elements bytes "varlok ms" "cp ms" ratio "varlok ns/el" "over cp ns/el" "peak KiB"

step_elements=() step_tool=() step_copy=()
for size in 50 100 200; do
  write_answers "$size" "$size"
  answers=answers-${size}x${size}.txt
  rm -f BIG.INC COPY.INC
  # Not counted: warms the caches and leaves the files that every counted run replaces.
  summary=$("$varlok" <"$answers" | tr -d '\r' | grep 'Elements Generated')
  cp BIG.INC COPY.INC
  read -r links nodes panes < <(echo "$summary" | sed 's/,//g; s/.*Links= *\([0-9]*\) Nodes= *\([0-9]*\) Panes= *\([0-9]*\).*/\1 \2 \3/')
  elements=$((links + nodes + panes))
  bytes=$(stat -c %s BIG.INC)
  sync

  tool=() copy=() rss=()
  for ((round = 0; round < rounds; round++)); do
    read -r wall peak < <(timed --stdin "$answers" "$varlok")
    tool+=("$wall") rss+=("$peak")
    read -r wall peak < <(timed cp BIG.INC COPY.INC)
    copy+=("$wall")
  done
  cmp -s BIG.INC COPY.INC || {
    echo "the copy differs from the tool's file" >&2
    exit 1
  }

  tool_median=$(median "${tool[@]}")
  copy_median=$(median "${copy[@]}")
  step_elements+=("$elements") step_tool+=("$tool_median") step_copy+=("$copy_median")
  awk -v size="${size} x ${size}" -v elements="$elements" -v bytes="$bytes" -v tool="$tool_median" \
    -v copy="$copy_median" -v peak="$(largest "${rss[@]}")" 'BEGIN {
      printf "%-9s %9d %12d %10.2f %9.2f %7.2f %14.1f %14.1f %10d\n", size, elements, bytes, tool / 1000,
        copy / 1000, tool / copy, tool * 1000 / elements, (tool - copy) * 1000 / elements, peak
    }'
done

echo
for ((i = 1; i < ${#step_elements[@]}; i++)); do
  awk -v from="${step_elements[i - 1]}" -v to="${step_elements[i]}" -v t0="${step_tool[i - 1]}" -v t1="${step_tool[i]}" \
    -v c0="${step_copy[i - 1]}" -v c1="${step_copy[i]}" 'BEGIN {
      printf "growth %6d -> %6d elements: varlok %.1f ns, cp %.1f ns per element added\n", from, to,
        (t1 - t0) * 1000 / (to - from), (c1 - c0) * 1000 / (to - from)
    }'
done
echo
echo "ratio: the tool's median over the median of cp copying the file it wrote (1.00 is the floor)"
echo "ns/el: median wall time per element written (links + nodes + panes); over cp: the part above the copy"
