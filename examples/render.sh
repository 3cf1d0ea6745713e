#!/usr/bin/env bash
# Renders the README's two pictures, examples/dome.png and examples/column.png,
# from examples/vimo_scene.pov: for each, varlok writes VIMO.INC from a list of
# answers in a scratch directory, and POV-Ray renders the scene around it.
#
# Usage: examples/render.sh [path of the built varlok, default build/varlok]
set -euo pipefail

examples=$(cd "$(dirname "$0")" && pwd)
varlok=$(realpath "${1:-$examples/../build/varlok}")
povray=$(command -v povray) || { echo "povray not installed (Debian: apt-get install povray)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# render PICTURE ANSWER...: one answer a line, an empty one takes the default.
render() {
  local picture=$1
  shift
  printf '%s\n' "$@" | "$varlok" > varlok.txt
  grep 'Elements Generated' varlok.txt
  "$povray" +I"$examples/vimo_scene.pov" +O"$picture" +W640 +H480 +A -D -V 2> povray.log ||
    { cat povray.log >&2; exit 1; }
  cp "$picture" "$examples/$picture"
  echo "wrote examples/$picture"
}

# The default dome: Enter at each of the 13 questions.
render dome.png "" "" "" "" "" "" "" "" "" "" "" "" ""

# A column narrowing from radius 5 to 3, with the staggered triangle lattice:
# structure type 2, top radii 3 and 3, pane type 1, defaults elsewhere.
render column.png 2 "" "" "" 3 3 "" "" "" "" "" "" "" 1 ""
