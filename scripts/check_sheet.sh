#!/usr/bin/env bash
# Renders the default dome's assembly sheet (varlok --cut-list=svg) with
# rsvg-convert and checks what the picture shows: a page that is not blank,
# the drawing in both views, and every colour of the legend, each in many
# pixels (the links drawn in it and its swatch).
#
#   scripts/check_sheet.sh [BUILD_DIR]      (BUILD_DIR defaults to build)
#
# Needs rsvg-convert (Debian: librsvg2-bin) and python3, whose zlib reads the PNG.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the check runs in a scratch directory
varlok=$build/varlok
for tool in rsvg-convert python3; do
  command -v "$tool" >/dev/null || {
    echo "check_sheet: $tool is missing (Debian: apt-get install librsvg2-bin python3)" >&2
    exit 1
  }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

"$varlok" --cut-list=svg --quiet
rsvg-convert -w 1240 VIMO.SVG -o sheet.png

python3 - VIMO.SVG sheet.png <<'PYTHON'
import re, struct, sys, zlib

svg = open(sys.argv[1], encoding="utf-8").read()
colours = dict(re.findall(r'line\[data-label="([A-Z]+)"\]\{stroke:#([0-9a-f]{6})\}', svg))
if not colours:
    sys.exit("check_sheet: the sheet names no label colours")

data = open(sys.argv[2], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("check_sheet: not a PNG")
at, chunks, header = 8, [], None
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        chunks.append(body)
    at += 12 + length
width, height, depth, colour_type, _, _, interlace = header
if depth != 8 or colour_type not in (2, 6) or interlace != 0:
    sys.exit(f"check_sheet: a PNG of depth {depth}, colour type {colour_type}: not read here")
channels = 4 if colour_type == 6 else 3
raw = zlib.decompress(b"".join(chunks))
stride = width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    kind = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        corner = previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(bytes(line))
    previous = line

# The colours are counted where the views are (A4 at 1240 pixels: 5.9 a
# millimetre; the views from 26 to 116 mm down), apart from the legend's swatches.
scale = width / 210
counts, inked = {}, 0
for y, line in enumerate(rows):
    in_views = 26 * scale <= y < 116 * scale
    for x in range(0, stride, channels):
        r, g, b = line[x], line[x + 1], line[x + 2]
        if r < 235 or g < 235 or b < 235:
            inked += 1
        if in_views:
            key = f"{r:02x}{g:02x}{b:02x}"
            counts[key] = counts.get(key, 0) + 1
share = inked / (width * height)
print(f"check_sheet: {width} x {height} pixels, {share:.1%} inked, {len(colours)} legend colours")
if share < 0.02:
    sys.exit("check_sheet: the page is all but blank")
# The views: ink inside the plan's and the elevation's frames.
for name, left in (("plan", 10), ("elevation", 110)):
    ink = 0
    for y in range(int(30 * scale), int(112 * scale)):
        line = rows[y]
        for x in range(int((left + 4) * scale), int((left + 86) * scale)):
            r, g, b = line[x * channels:x * channels + 3]
            ink += r < 200 or g < 200 or b < 200
    if ink < 500:
        sys.exit(f"check_sheet: the {name} shows nothing")
for label, colour in sorted(colours.items()):
    seen = counts.get(colour, 0)
    print(f"  {label} #{colour}: {seen} pixels in the views")
    if seen < 40:
        sys.exit(f"check_sheet: the links of label {label} (#{colour}) show in {seen} pixels only")
print("check_sheet: the drawing and every legend colour show")
PYTHON
