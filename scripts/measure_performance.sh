#!/usr/bin/env bash
# Measures whole runs of varlok against the floor of writing their bytes.
#
#   scripts/measure_performance.sh [ROUNDS]      (ROUNDS defaults to 11, at least 5)
#
# Builds the Release tool in build-perf, then, in one sitting and in a scratch
# directory inside the build directory (a real file system, the same one for
# every file), for domes of V x H = 50 x 50, 100 x 100 and 200 x 200
# (square(ish) lattice, links, nodes and panes, base name Big):
#   - runs ROUNDS rounds in each of two conditions. A round is one run of the
#     tool driven by a file of answers, then cp copying the file it wrote onto
#     the copy of the round before: both replace an existing file of the same
#     size in the same directory, as the tool does, and the round's ratio is
#     the one over the other. Unsynced: the file replaced may still be waiting
#     to be written back, as it is when runs follow each other. Synced: before
#     each timed run, untimed, both files are synced to disk, so that no write
#     back of an earlier round runs beside it. Caches are warm from a first run
#     of each that is not counted;
#   - prints, for each condition, the median wall time of each, the median and
#     quartiles of the rounds' ratios, the part above the copy and the tool's
#     peak resident memory (getrusage of the child process), then the cost of
#     each step up in size per element added;
#   - then the command line's runs at 50 x 50 and 200 x 200, of the default
#     radii and elliptical (--x-radius 8 --z-radius 4), in both conditions:
#     the include file and every mesh format, each against cp of its own
#     file, and every form of the cut list, also as the ratio of the run with
#     it to the same run without it in the same round; and the same for the
#     largest geodesic dome, the 60V icosahedron's sphere (--geodesic 60
#     --fraction sphere).
#
# VARLOK_MEASURE_DOMES="default elliptical geodesic" chooses the option runs'
# domes (all three by default); VARLOK_MEASURE_LATTICE_RUNS=0 leaves out the
# answer-file runs of the lattice.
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
cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target varlok varlok_run_once >/dev/null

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

# The value at fraction p of the sorted values, between the two nearest ranks.
quantile() {
  local p=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v p="$p" '{v[NR] = $1} END {
    at = 1 + (NR - 1) * p; low = int(at); high = low < NR ? low + 1 : low
    printf "%.6f\n", v[low] + (v[high] - v[low]) * (at - low)
  }'
}
largest() { printf '%s\n' "$@" | sort -n | tail -1; }

# Untimed, before a timed run of the synced condition: the files of earlier rounds on disk.
settle() {
  if [[ $1 == synced ]]; then sync BIG.INC COPY.INC; fi
}

echo "varlok against cp of its output: $rounds paired rounds in each condition, wall time"
echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo), kernel $(uname -r)"
echo "binary: $varlok"
echo "scratch: $scratch ($(findmnt -n -o FSTYPE -T "$scratch" 2>/dev/null || stat -f -c %T "$scratch") file system)"

declare -A lines steps
lattice_sizes=(50 100 200)
[[ ${VARLOK_MEASURE_LATTICE_RUNS:-1} == 0 ]] && lattice_sizes=()
for size in "${lattice_sizes[@]}"; do
  write_answers "$size" "$size"
  answers=answers-${size}x${size}.txt
  rm -f BIG.INC COPY.INC
  # Not counted: warms the caches and leaves the files that every counted run replaces.
  summary=$("$varlok" <"$answers" | tr -d '\r' | grep 'Elements Generated')
  cp BIG.INC COPY.INC
  read -r links nodes panes < <(echo "$summary" | sed 's/,//g; s/.*Links= *\([0-9]*\) Nodes= *\([0-9]*\) Panes= *\([0-9]*\).*/\1 \2 \3/')
  elements=$((links + nodes + panes))
  bytes=$(stat -c %s BIG.INC)

  for condition in unsynced synced; do
    tool=() copy=() ratios=() rss=()
    for ((round = 0; round < rounds; round++)); do
      settle "$condition"
      read -r tool_wall peak < <(timed --stdin "$answers" "$varlok")
      settle "$condition"
      read -r copy_wall _ < <(timed cp BIG.INC COPY.INC)
      tool+=("$tool_wall") copy+=("$copy_wall") rss+=("$peak")
      ratios+=("$(awk -v t="$tool_wall" -v c="$copy_wall" 'BEGIN {printf "%.6f", t / c}')")
    done
    cmp -s BIG.INC COPY.INC || {
      echo "the copy differs from the tool's file" >&2
      exit 1
    }
    tool_median=$(quantile 0.5 "${tool[@]}")
    copy_median=$(quantile 0.5 "${copy[@]}")
    lines[$condition]+=$(awk -v size="${size} x ${size}" -v elements="$elements" -v bytes="$bytes" \
      -v tool="$tool_median" -v copy="$copy_median" -v q1="$(quantile 0.25 "${ratios[@]}")" \
      -v q2="$(quantile 0.5 "${ratios[@]}")" -v q3="$(quantile 0.75 "${ratios[@]}")" \
      -v peak="$(largest "${rss[@]}")" 'BEGIN {
        printf "%-9s %9d %12d %10.2f %9.2f %7.3f %7.3f %7.3f %12.2f %10d\n", size, elements, bytes,
          tool / 1000, copy / 1000, q2, q1, q3, (tool - copy) / 1000, peak
      }')$'\n'
    steps[$condition]+="$elements $tool_median $copy_median"$'\n'
  done
done

for condition in unsynced synced; do
  ((${#lattice_sizes[@]} > 0)) || break
  echo
  if [[ $condition == unsynced ]]; then
    echo "unsynced: each file replaced as the round before left it"
  else
    echo "synced: each file replaced synced to disk first (untimed)"
  fi
  printf '%-9s %9s %12s %10s %9s %7s %7s %7s %12s %10s\n' "V x H" elements bytes "varlok ms" "cp ms" ratio \
    "q1" "q3" "over cp ms" "peak KiB"
  printf '%s' "${lines[$condition]}"
  printf '%s' "${steps[$condition]}" | awk 'NR > 1 {
      printf "growth %6d -> %6d elements: varlok %.1f ns, cp %.1f ns per element added\n", e, $1,
        ($2 - t) * 1000 / ($1 - e), ($3 - c) * 1000 / ($1 - e)
    } {e = $1; t = $2; c = $3}'
done
# The option runs: the command line's files of a dome of 50 x 50 and 200 x 200,
# of the default radii and elliptical (X radius 8, Z radius 4), in both
# conditions. The include file and each mesh format against cp of its own
# file; each form of the cut list against the same run without it, paired in
# the same round (the include run, then the run with the form; the cut list's
# text goes to standard output, the sheet to a file of its own beside).
formats=(include obj off ply stl stl-binary)
if "$varlok" --help | grep -q 'glb'; then formats+=(glb); fi
cut_lists=(cut-list cut-list=csv cut-list=json cut-list=svg)

# Untimed, before a timed run of the synced condition: every file of the scratch directory on disk.
settle_all() {
  if [[ $1 == synced ]]; then sync -- *; fi
}

# The options of one run: option_run_options DOME SIZE OUTPUT fills options.
option_run_options() {
  if [[ $1 == geodesic ]]; then
    options=(--geodesic "${2%V}" --fraction sphere --name Big --quiet --output BIG.OUT)
  else
    options=(--rings "$2" --sectors "$2" --name Big --quiet --output BIG.OUT)
  fi
  [[ $1 == elliptical ]] && options+=(--x-radius 8 --z-radius 4)
  case $3 in
    include) ;;
    cut-list*) options+=("--$3") ;;
    *) options+=(--format "$3") ;;
  esac
}

declare -A option_lines
for condition in unsynced synced; do
  for dome in ${VARLOK_MEASURE_DOMES:-default elliptical geodesic}; do
    sizes=(50 200)
    [[ $dome == geodesic ]] && sizes=(60V)
    for size in "${sizes[@]}"; do
      for output in "${formats[@]}" "${cut_lists[@]}"; do
        option_run_options "$dome" "$size" include
        plain=("${options[@]}")
        option_run_options "$dome" "$size" "$output"
        rm -f BIG.OUT COPY.OUT BIG.SVG BIG.svg
        # Not counted: warms the caches and leaves the files that every counted run replaces.
        "$varlok" "${options[@]}" >/dev/null
        cp BIG.OUT COPY.OUT
        tool=() copy=() ratios=() rss=() alone=() against=()
        for ((round = 0; round < rounds; round++)); do
          if [[ $output == cut-list* ]]; then
            settle_all "$condition"
            read -r plain_wall _ < <(timed "$varlok" "${plain[@]}")
            alone+=("$plain_wall")
          fi
          settle_all "$condition"
          read -r tool_wall peak < <(timed "$varlok" "${options[@]}")
          settle_all "$condition"
          read -r copy_wall _ < <(timed cp BIG.OUT COPY.OUT)
          tool+=("$tool_wall") copy+=("$copy_wall") rss+=("$peak")
          ratios+=("$(awk -v t="$tool_wall" -v c="$copy_wall" 'BEGIN {printf "%.6f", t / c}')")
          if [[ $output == cut-list* ]]; then
            against+=("$(awk -v t="$tool_wall" -v c="$plain_wall" 'BEGIN {printf "%.6f", t / c}')")
          fi
        done
        cmp -s BIG.OUT COPY.OUT || {
          echo "the copy differs from the tool's file" >&2
          exit 1
        }
        shown="${size} x ${size}"
        [[ $dome == geodesic ]] && shown=$size
        line=$(awk -v size="$shown" -v dome="$dome" -v output="$output" \
          -v bytes="$(stat -c %s BIG.OUT)" -v tool="$(quantile 0.5 "${tool[@]}")" \
          -v copy="$(quantile 0.5 "${copy[@]}")" -v q1="$(quantile 0.25 "${ratios[@]}")" \
          -v q2="$(quantile 0.5 "${ratios[@]}")" -v q3="$(quantile 0.75 "${ratios[@]}")" \
          -v peak="$(largest "${rss[@]}")" 'BEGIN {
            printf "%-10s %-9s %-14s %10d %9.2f %8.2f %7.3f %7.3f %7.3f %9d", dome, size, output, bytes,
              tool / 1000, copy / 1000, q2, q1, q3, peak
          }')
        if [[ $output == cut-list* ]]; then
          line+=$(awk -v alone="$(quantile 0.5 "${alone[@]}")" -v q1="$(quantile 0.25 "${against[@]}")" \
            -v q2="$(quantile 0.5 "${against[@]}")" -v q3="$(quantile 0.75 "${against[@]}")" 'BEGIN {
              printf "   %.3f x without (%.2f ms; q1 %.3f, q3 %.3f)", q2, alone / 1000, q1, q3
            }')
        fi
        option_lines[$condition]+=$line$'\n'
      done
    done
  done
done

for condition in unsynced synced; do
  echo
  echo "option runs, $condition: each file against cp of its own file; a cut list also against the run without it"
  printf '%-10s %-9s %-14s %10s %9s %8s %7s %7s %7s %9s\n' dome "V x H" output bytes "varlok ms" "cp ms" ratio \
    q1 q3 "peak KiB"
  printf '%s' "${option_lines[$condition]}"
done

echo
echo "varlok ms, cp ms: median wall time of the whole process; over cp: the difference of the two"
echo "ratio: median of the rounds' ratios, varlok over cp of its file in the same round (1.000 is the floor);"
echo "q1, q3: the quartiles of those ratios; peak: the tool's largest peak resident memory"
