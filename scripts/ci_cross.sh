#!/usr/bin/env bash
# The other architectures: builds varlok and its tests with Debian's cross
# compilers, runs the unit tests under qemu-user, and compares the outputs of
# a fixed set of runs byte for byte with the build of this machine.
#
#   scripts/ci_cross.sh [ARCH...]      (aarch64 and s390x when none is named)
#
# The runs: scripts/compare_outputs.sh (the default dialogue, 200 x 200, a
# column, the triangle lattice, raw files, an elliptical dome, every mesh
# format but one, the cut list in each form, the scene) and the glTF binary.
# The build to compare with is build/ (VARLOK_BUILD), built here when absent.
# Each target's programs are linked statically, so that qemu runs them with no
# sysroot. MPFR and GoogleTest for the target come from Debian's multiarch
# packages; run as root, the script adds the architectures and installs what
# is missing (the cross compilers and qemu-user-static too).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=${VARLOK_BUILD:-$root/build}
jobs=$(nproc)
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(aarch64 s390x)

declare -A debianArch=([aarch64]=arm64 [s390x]=s390x)

Installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }

missing=()
for arch in "${architectures[@]}"; do
  [ -n "${debianArch[$arch]:-}" ] || { echo "unknown architecture: $arch" >&2; exit 2; }
  for package in "g++-$arch-linux-gnu" qemu-user-static "libmpfr-dev:${debianArch[$arch]}" \
    "libgtest-dev:${debianArch[$arch]}" "libgmock-dev:${debianArch[$arch]}"; do
    Installed "$package" || missing+=("$package")
  done
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "missing: ${missing[*]} (as root: dpkg --add-architecture for each, apt-get install)" >&2
    exit 1
  fi
  echo "== installing ${missing[*]}"
  # Each target's C library at this machine's version: multiarch copies of
  # one package must agree, and the security archive may carry a newer one
  # for some architectures only.
  libc=$(dpkg-query -W -f='${Version}' libc6)
  for arch in "${architectures[@]}"; do
    dpkg --add-architecture "${debianArch[$arch]}"
    missing+=("libc6:${debianArch[$arch]}=$libc")
  done
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ ! -x "$native/varlok" ]; then
  cmake -S "$root" -B "$native" -DVARLOK_TESTS=OFF >/dev/null
  cmake --build "$native" -j"$jobs" --target varlok >/dev/null
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
status=0
for arch in "${architectures[@]}"; do
  triplet=$arch-linux-gnu
  qemu=$(command -v "qemu-$arch-static")
  build=$root/build-$arch
  echo "== $arch: building in $build"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$arch" \
      -DCMAKE_CXX_COMPILER="$triplet-g++" -DCMAKE_LIBRARY_ARCHITECTURE="$triplet" \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$qemu" -DCMAKE_EXE_LINKER_FLAGS=-static \
      -DVARLOK_MPFR="/usr/lib/$triplet/libmpfr.a;/usr/lib/$triplet/libgmp.a" \
      -DVARLOK_WERROR=ON -DVARLOK_TESTS=ON >/dev/null
  fi
  cmake --build "$build" -j"$jobs" >/dev/null
  if command -v file >/dev/null; then file -b "$build/varlok" | cut -d, -f1-2; fi

  # Apart: the limits on address space, which qemu-user does not apply to the
  # program it runs (the out-of-memory cases), and the terminal's resize and
  # key timing on a pty, whose signals qemu-user relays too late; and the
  # sweep that fails each allocation of whole runs in turn, thousands of
  # runs that qemu-user takes minutes for (the native build runs it).
  echo "== $arch: the unit tests under $(basename "$qemu")"
  ctest --test-dir "$build" -L unit -j"$jobs" --output-on-failure \
    -E '^(EndRunWithError\.OutOfMemory|ConsoleReplyResizeTest\.|ConsoleEndPauseTest\.|ResizeWhileAKeyWaits\.|AllocationFailure\.)' |
    grep -E "tests passed|\*\*\*|\((Failed|Skipped|Subprocess)" || status=1

  echo "== $arch: the fixed runs against $(uname -m)"
  wrapper=$build/varlok-under-qemu
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$qemu" "$build/varlok" >"$wrapper"
  chmod +x "$wrapper"
  "$root/scripts/compare_outputs.sh" "$native/varlok" "$wrapper" || status=1
  work=$(mktemp -d)
  for which in native cross; do
    binary=$native/varlok
    [ "$which" = cross ] && binary=$wrapper
    mkdir -p "$work/$which"
    (cd "$work/$which" && "$binary" --format glb --rings 200 --sectors 200 >stdout.txt 2>&1; echo $? >status.txt)
  done
  if diff -r "$work/native" "$work/cross" >/dev/null; then
    echo "the glTF binary run byte-identical"
  else
    echo "differs: --format glb --rings 200 --sectors 200"
    status=1
  fi
  rm -rf "$work"
done
exit $status
