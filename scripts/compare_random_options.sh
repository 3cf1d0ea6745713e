#!/usr/bin/env bash
# Runs two builds of varlok on the same random option lines and compares what
# each writes (the files, standard output and error, the status) byte for
# byte, as scripts/compare_outputs.sh does for its fixed lines.
#
#   scripts/compare_random_options.sh OLD_BINARY NEW_BINARY [COUNT] [SEED]
#
# COUNT lines (300 by default) come from scripts/random_option_lines.py; the
# same SEED gives the same lines, so a difference found once is found again,
# and the seed is printed for that. Every differing line is reported with its
# number and words; the status is 0 when none differs, else 1.
set -euo pipefail
if (($# < 2 || $# > 4)); then
  echo "usage: $0 OLD_BINARY NEW_BINARY [COUNT] [SEED]" >&2
  exit 2
fi
for binary in "$1" "$2"; do
  [[ -f $binary && -x $binary ]] || { echo "$0: $binary is not an executable file" >&2; exit 2; }
done
old=$(realpath "$1")
new=$(realpath "$2")
lineCount=${3:-300}
seed=${4:-20260417}
if ! [[ $lineCount =~ ^[1-9][0-9]*$ && $seed =~ ^[0-9]+$ ]]; then
  echo "$0: COUNT must be a whole number above 0 and SEED a whole number" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t lines < <(python3 "$(dirname "$0")/random_option_lines.py" "$lineCount" "$seed")
if ((${#lines[@]} != lineCount)); then
  echo "$0: the line generator gave ${#lines[@]} lines of $lineCount" >&2
  exit 2
fi
echo "seed $seed: $lineCount random option lines"

# shellcheck source=scripts/compare_pair.sh
source "$(dirname "$0")/compare_pair.sh"
sides=(old new)
binaries=("$old" "$new")
status=0
count=0

# Some lines write into sub/ through --output.
SeedSubdirectory() { mkdir -p "$1/sub"; }

for i in "${!lines[@]}"; do
  ComparePair "r$i" SeedSubdirectory "line $((i + 1)): varlok ${lines[$i]}" WithOptions "${lines[$i]}"
done

# How many lines the old build refused, so that a seed whose lines mostly
# fail shows itself.
refused=$(cat "$work"/old/r*/status.txt | grep -c '^2$' || true)
echo "$refused of $count lines refused as bad usage (status 2)"
[[ $status == 0 ]] && echo "all $count random option runs byte-identical"
[[ $status == 0 ]]
