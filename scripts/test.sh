#!/usr/bin/env bash
# Builds varlok with its tests and runs every test, on as many cores as the
# machine has. On Debian, run as root, it first installs what the build and
# the tests need and the machine lacks; run as another user it names what is
# missing: without the build's packages it stops, without a test tool it goes
# on, and the tests that need the tool report themselves skipped.
#
#   scripts/test.sh [cmake options]      (e.g. -DVARLOK_WERROR=ON)
#
# The build directory is build/ (VARLOK_BUILD to use another).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARLOK_BUILD:-$root/build}
jobs=$(nproc)

# What the build needs: the compiler, CMake and its make, GoogleTest, MPFR
# (the tests' exact arithmetic).
buildPackages=(cmake make g++ googletest libgtest-dev libgmock-dev libmpfr-dev)
# What some tests need, and what they do without it.
toolPackages=(tmux procps povray e2fsprogs ninja-build bash-completion chromium poppler-utils)
declare -A without=(
  [ninja-build]="the build runs through make, which waits for each library before the next and takes longer"
  [tmux]="the terminal tests under tmux (TerminalSession, TerminalEditing and the interrupt case of Faults) report themselves skipped"
  [procps]="the terminal tests that signal varlok fail: they do it with pkill"
  [povray]="the render tests (tests/render) report themselves skipped"
  [e2fsprogs]="run as root, the protected-file tests (chattr) report themselves skipped or try user nobody"
  [bash-completion]="the completion tests report themselves skipped"
  [chromium]="the workbook's print tests (WorkbookPrintTest) report themselves skipped"
  [poppler-utils]="the workbook's print tests (WorkbookPrintTest) report themselves skipped"
)

# Installed for this machine's architecture (or for all): a package the cross
# builds also installed for another architecture lists one line for each.
Installed() {
  dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$1" 2>/dev/null |
    grep -Eqx "installed ($(dpkg --print-architecture)|all)"
}

Missing() {
  local package
  for package in "$@"; do Installed "$package" || echo "$package"; done
}

if command -v dpkg-query >/dev/null; then
  mapfile -t missingBuild < <(Missing "${buildPackages[@]}")
  mapfile -t missingTools < <(Missing "${toolPackages[@]}")
  missing=("${missingBuild[@]}" "${missingTools[@]}")
  if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" = 0 ]; then
    echo "== installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  elif [ ${#missing[@]} -gt 0 ]; then
    if [ ${#missingBuild[@]} -gt 0 ]; then
      echo "The build needs: ${missingBuild[*]}. As root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    echo "Not installed: ${missingTools[*]} (as root: apt-get install ${missingTools[*]}). Without them:"
    for package in "${missingTools[@]}"; do
      # Without tmux the terminal tests are skipped, pkill or not.
      if [ "$package" = procps ] && ! Installed tmux; then continue; fi
      echo "  $package: ${without[$package]}"
    done
  fi
else
  echo "No dpkg here: install CMake, a C++20 compiler, GoogleTest, MPFR, tmux, procps, POV-Ray, Chromium and poppler yourself;" \
    "the tests whose tool is missing report themselves skipped."
fi

# Ninja compiles the folders' libraries and the test programs side by side,
# where make waits for each library before it starts the next: a new build
# directory gets it when it is there.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi

# The glTF Validator and three.js, for the mesh files' consumer tests: from
# npm, when npm is here; without them those tests report themselves skipped.
if command -v npm >/dev/null; then
  "$root/tests/e2e/tools/install_node_tools.sh" "$build" ||
    echo "The node tools did not install: the glTF Validator and three.js tests report themselves skipped."
else
  echo "No npm here (Debian: apt-get install nodejs npm): the glTF Validator and three.js tests report themselves skipped."
fi

echo "== building in $build with $jobs jobs"
cmake -S "$root" -B "$build" "${generator[@]}" -DVARLOK_TESTS=ON -DVARLOK_WERROR=OFF \
  -DVARLOK_NODE_TOOLS="$build/node_tools" "$@"
cmake --build "$build" -j"$jobs"
echo "== running every test"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
