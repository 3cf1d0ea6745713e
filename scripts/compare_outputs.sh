#!/usr/bin/env bash
# Runs two builds of varlok on the same answer files and compares what each
# writes (the file and standard output) byte for byte.
#
#   scripts/compare_outputs.sh OLD_BINARY NEW_BINARY
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One dialogue per line: the answers, separated by "|".
cases=(
  "|||||||||||||"                                 # the default dome
  "||||200|200||||||||"                            # the 200 x 200 dome
  "2|4|4|10|3|3||24||||||1|Tower"                  # a column, triangle lattice
  "2|||||||||||||"                                 # the default column
  "1|8|4|6|12|30||||||1|Ellip"                      # elliptical dome, triangle lattice
  "1|5|5|5|10|20|N|N|Y|2|R|Rawdome"                # raw, square lattice
  "1|5|5|5|9|15|N|N|Y|1|R|Rawtri"                  # raw, triangle lattice, odd H
  "2|6|3|9|2|1|7|13|N|N|Y|1|R|Rawcol"              # raw column
  "1|1500000|1500000|900|3|5||||||2|Huge"          # too-wide numbers
  "1|.8|.8|.5|1|1|||||||Tiny"                      # V = 1, H = 1
  "1|5|5|5|500|20|||||||Boom"                      # past capacity
  "1|5|5|5|0.4|20|||||||Zero"                      # division by zero
)
status=0
for i in "${!cases[@]}"; do
  for which in old new; do
    mkdir -p "$work/$which/$i"
    binary=$old; [[ $which == new ]] && binary=$new
    (cd "$work/$which/$i" && printf '%s\n' "${cases[$i]}" | tr '|' '\n' | "$binary" >stdout.txt 2>stderr.txt; echo $? >status.txt) || true
  done
  if ! diff -r "$work/old/$i" "$work/new/$i" >/dev/null; then
    echo "differs: ${cases[$i]}"
    diff -r "$work/old/$i" "$work/new/$i" | head -5 || true
    status=1
  fi
done
[[ $status == 0 ]] && echo "all ${#cases[@]} runs byte-identical"
exit $status
