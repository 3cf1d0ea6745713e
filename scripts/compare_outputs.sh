#!/usr/bin/env bash
# Runs two builds of varlok on the same answer files and the same option
# lines, and compares what each writes (the files, standard output and error,
# the status) byte for byte.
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
  "1|5|5|5|3|1||||||1|Onetri"                      # H = 1, triangle lattice: sectors past H
  "2|4|4|10|3|3|4|1||||||1|Onecol"                 # the same in a column
  "1|5|5|5|4|1|N|N|Y|1|R|Rawone"                   # and in a raw file
  "1|5|5|5|1|6||||||1|Flat"                        # V = 1, triangle lattice: the cap alone
)
# One option line per entry, every output the command line offers.
optionCases=(
  ""
  "--rings 200 --sectors 200"
  "--column --height 7.5 --rings 12 --name Tower --lattice triangle"
  "--no-links --no-nodes --raw --lattice triangle --name Rawtri"
  "--format obj"
  "--format off --lattice triangle"
  "--format ply --column"
  "--format stl --no-links --no-nodes"
  "--format stl-binary --lattice triangle"
  "--scene"
  "--scene --output out.inc --column"
  "--cut-list"
  "--cut-list=csv --lattice triangle --column"
  "--quiet --cut-list"
  "--rings 2 --sectors 4 --x-radius .0001 --z-radius .0001 --height .0001 --cut-list"
  "--no-links --cut-list"
  "--cut-list=json --x-radius 8 --z-radius 4"
  "--cut-list=svg --format obj"
  "--rings 1 --sectors 3 --format obj"
  "--rings 0"
  "--raw"
  "--format stl --no-panes"
  "--bogus"
)
# Geodesic domes, every output; compared when both builds have them.
geodesicCases=(
  "--geodesic 2"
  "--geodesic 3 --fraction 3/8 --x-radius 1 --z-radius 1 --height 1 --cut-list=json"
  "--geodesic 3 --cut-list"
  "--geodesic 3 --cut-list=svg"
  "--geodesic 4 --polyhedron octahedron --fraction sphere --format obj"
  "--geodesic 5 --fraction 8/15 --x-radius 8 --z-radius 4 --height 3 --format glb"
  "--geodesic 6 --format stl-binary --no-links --no-nodes"
  "--geodesic 7 --fraction 11/21 --format ply --x-radius 2.5 --height 6 --z-radius .75"
  "--geodesic 2 --format off --no-links --no-nodes --polyhedron octahedron"
  "--geodesic 3 --no-links --no-nodes --raw"
  "--geodesic 4 --scene"
  "--geodesic 60 --fraction sphere"
  "--geodesic 60 --fraction sphere --format stl --no-links --no-nodes"
  "--geodesic 60 --fraction sphere --cut-list=csv --quiet"
  "--geodesic 61"
  "--geodesic 3 --fraction 5/8 --cut-list"
  "--geodesic 4 --polyhedron octahedron --format obj --x-radius 8 --z-radius 4"
  "--geodesic 3 --fraction hemisphere"
)
# shellcheck source=scripts/compare_pair.sh
source "$(dirname "$0")/compare_pair.sh"
sides=(old new)
binaries=("$old" "$new")
status=0
count=0

# The dialogue's runs and the option runs are reported apart: a change to
# what the options write says nothing of the dialogue's.
for i in "${!optionCases[@]}"; do
  ComparePair "o$i" SeedNone "varlok ${optionCases[$i]}" WithOptions "${optionCases[$i]}"
done
geodesic=0
if "$old" --help | grep -q -- --geodesic && "$new" --help | grep -q -- --geodesic; then
  geodesic=${#geodesicCases[@]}
  for i in "${!geodesicCases[@]}"; do
    ComparePair "g$i" SeedNone "varlok ${geodesicCases[$i]}" WithOptions "${geodesicCases[$i]}"
  done
fi
optionStatus=$status
status=0
for i in "${!cases[@]}"; do
  ComparePair "$i" SeedNone "${cases[$i]}" WithAnswers "${cases[$i]}"
done
[[ $status == 0 ]] && echo "all ${#cases[@]} runs byte-identical"
[[ $optionStatus == 0 ]] && echo "all $((${#optionCases[@]} + geodesic)) option runs byte-identical ($geodesic of them geodesic)"
[[ $status == 0 && $optionStatus == 0 ]]
