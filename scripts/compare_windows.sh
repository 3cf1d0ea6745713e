#!/usr/bin/env bash
# The runs beyond scripts/compare_outputs.sh that a Windows build must also
# give byte for byte as the Linux build does: replacing an old file, a failed
# run that keeps it, drive letters and "\" in names, a full disk (where a
# small tmpfs can be mounted); then what only Windows does: bytes above 127
# in a name read in the console's code page (437).
#
#   scripts/compare_windows.sh LINUX_BINARY WINDOWS_LAUNCHER
#
# The launcher runs varlok.exe under wine with its arguments.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$(mktemp -d)
disk=
Leave() {
  if [ -n "$disk" ]; then umount "$disk" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap Leave EXIT
# shellcheck source=scripts/compare_pair.sh
source "$(dirname "$0")/compare_pair.sh"
sides=(linux windows)
binaries=("$linux" "$windows")
status=0
count=0

# An old file, as a replaced or kept file is to be told from a new one.
SeedOld() { printf 'old file\r\n' >"$1/VIMO.INC"; }
SeedSub() { mkdir -p "$1/sub"; }

ComparePair replace SeedOld "the default dome over an old VIMO.INC" WithAnswers "|||||||||||||"
ComparePair keep SeedOld "division by zero after the file is opened: the old VIMO.INC stays" \
  WithAnswers "1|5|5|5|0.4|20|||||||"
ComparePair keepBoom SeedOld "past capacity: the old VIMO.INC stays" WithAnswers "1|5|5|5|500|20|||||||Vimo"
ComparePair keepOption SeedOld "--rings 500 refused: the old VIMO.INC stays" WithOptions "--rings 500"
ComparePair replaceScene SeedOld "--scene over an old VIMO.INC" WithOptions "--scene"
ComparePair drive SeedNone "--name with a drive letter refused: a name is not a path" WithOptions "--name Q:x"
ComparePair driveAnswer SeedNone "a drive letter in the dialogue's name" WithAnswers "||||||||||||Q:x"
ComparePair backslash SeedSub "--name with \\ refused: a name is not a path" WithOptions "--name sub\\x --format obj"
ComparePair backslashAnswer SeedSub "directories separated by \\ in the dialogue" WithAnswers "||||||||||||sub\\x"
ComparePair noDirectory SeedNone "a directory that is not there" WithAnswers "||||||||||||nowhere\\x"
ComparePair badName SeedNone "a refused character" WithAnswers "||||||||||||a+b"
ComparePair secondDot SeedNone "a second dot" WithOptions "--output a.b.inc"

# A full disk: a tmpfs of 64 KiB, for root where mounts are allowed.
disk=$work/disk
mkdir -p "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  SeedFull() { SeedOld "$1"; }
  for which in linux windows; do mkdir -p "$disk/$which"; done
  work=$disk ComparePair full SeedFull "--rings 200 --sectors 200 on a full disk: the old VIMO.INC stays" \
    WithOptions "--rings 200 --sectors 200"
  work=$disk ComparePair fullAnswers SeedFull "the 200 x 200 dome on a full disk" WithAnswers "||||200|200||||||||"
  grep -q "Disk full" "$disk/windows/full/stderr.txt" || { echo "no Disk full on the full disk"; status=1; }
else
  echo "no tmpfs could be mounted: the full disk is left out"
  disk=
fi

# Only Windows: byte 0x82 of a typed name is e acute in code page 437, and the
# file has that name (UTF-8 on the Linux side of wine); the command line's
# UTF-16 arrives in the same code page.
named=$work/named
mkdir -p "$named"
(cd "$named" && printf '||||||||||||caf\x82\n' | tr '|' '\n' | "$windows" >/dev/null)
count=$((count + 1))
if [ ! -f "$named/CAFé.INC" ]; then
  echo "differs: a typed name with byte 0x82 did not give CAFé.INC"; ls "$named"; status=1
fi
(cd "$named" && "$windows" --name "café" --raw --no-links --no-nodes </dev/null >/dev/null)
count=$((count + 1))
if [ ! -f "$named/CAFé.RAW" ] || ! head -1 "$named/CAFé.RAW" | grep -q $'caf\x82'; then
  echo "differs: --name café did not give CAFé.RAW holding the name in code page 437"; ls "$named"; status=1
fi

# Only Windows: a name on the current drive without a folder ("Z:", the drive
# wine gives the Linux root) is in the current directory of that drive, and
# replaces the old file there.
drive=$work/drive
mkdir -p "$drive"
printf 'old file\r\n' >"$drive/D.INC"
(cd "$drive" && "$windows" --output "Z:D.INC" </dev/null >/dev/null) || true
count=$((count + 1))
if [ "$(ls -A "$drive")" != D.INC ] || ! grep -q '^#declare VimoLinks=' "$drive/D.INC"; then
  echo "differs: --output Z:D.INC did not replace D.INC in the current directory"; ls -A "$drive"; status=1
fi

[[ $status == 0 ]] && echo "all $count Windows runs as expected"
exit $status
