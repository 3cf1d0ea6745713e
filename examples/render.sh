#!/usr/bin/env bash
# Renders the README's pictures in a scratch directory: examples/dome.png and
# examples/column.png from examples/vimo_scene.pov, around the VIMO.INC varlok
# writes from a list of answers, and examples/elliptical_dome.png from the
# scene varlok writes beside its include file (--scene).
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

# An elliptical dome, 16 by 8 and 6 high, in the staggered triangle lattice,
# from its own scene.
"$varlok" --x-radius 8 --z-radius 4 --height 6 --rings 8 --sectors 24 --lattice triangle \
  --name Ellipse --scene
"$povray" +IELLIPSE.POV +Oelliptical_dome.png +W640 +H480 +A -D -V 2> povray.log ||
  { cat povray.log >&2; exit 1; }
cp elliptical_dome.png "$examples/elliptical_dome.png"
echo "wrote examples/elliptical_dome.png"
