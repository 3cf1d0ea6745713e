#!/usr/bin/env bash
# CI for the Windows program: cross-built with mingw-w64 (varlok.exe, its
# tests, GoogleTest built for it from Debian's sources), the tests run under
# wine64, the zip packed, the runs of scripts/compare_outputs.sh and
# scripts/compare_windows.sh compared byte for byte with the Linux build's,
# the dialogue typed in tmux on wine's console and the end of a run with
# options in a console of its own (scripts/check_wine_console.sh).
#
#   scripts/ci_windows.sh          (VARLOK_WERROR=ON: every warning an error)
#
# The Linux program is build/varlok, or built here (build-windows/linux) if
# it is not there. The Windows build is build-windows/, with a wine prefix of
# its own inside.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows

packages=(g++-mingw-w64-x86-64 wine wine64 googletest mandoc tmux cmake ninja-build)
missing=()
for package in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

werror=${VARLOK_WERROR:-OFF}
linux=$root/build/varlok
if [ ! -x "$linux" ]; then
  cmake -S . -B "$out/linux" -G Ninja -DVARLOK_TESTS=OFF -DVARLOK_WERROR="$werror" >/dev/null
  cmake --build "$out/linux" --target varlok
  linux=$out/linux/varlok
fi

toolchain=$root/cmake/mingw-w64-x86_64.cmake
googletest=$out/googletest
if [ ! -f "$googletest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$googletest/install" >/dev/null
  cmake --build "$googletest"
  cmake --install "$googletest" >/dev/null
fi

# The first start of wine fills its prefix (and says so on standard error):
# done once here, so that no run compared below says it.
export WINEDEBUG=-all WINEPREFIX=$out/wineprefix
wine=/usr/lib/wine/wine64
mkdir -p "$out"
"$wine" wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w

cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVARLOK_WERROR="$werror" \
  -DGTest_DIR="$googletest/install/lib/cmake/GTest" >/dev/null
cmake --build "$out"
ctest --test-dir "$out" -j8 --output-on-failure

# The program under wine, as the comparisons call a binary.
launcher=$out/varlok-wine
printf '#!/bin/sh\nexec env WINEDEBUG=-all WINEPREFIX="%s" %s "%s" "$@"\n' \
  "$WINEPREFIX" "$wine" "$out/varlok.exe" >"$launcher"
chmod +x "$launcher"
scripts/compare_outputs.sh "$linux" "$launcher"
scripts/compare_windows.sh "$linux" "$launcher"
scripts/check_wine_console.sh "$linux" "$launcher" "$out/varlok.exe"
/usr/lib/wine/wineserver -k || true
