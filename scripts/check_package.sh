#!/usr/bin/env bash
# Builds the Debian package, checks the man page and the package's contents,
# runs lintian on it (any error or warning fails), installs the package into
# this machine, runs the installed varlok from PATH in a scratch directory,
# drives the installed bash completion, then removes the package again. Needs root (CI runs
# it as root); an installed varlok package is replaced and then removed.
#
#   scripts/check_package.sh [cmake options]
#
# The build directory is build-package/ (VARLOK_PACKAGE_BUILD to use another);
# it is built with the tests off.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARLOK_PACKAGE_BUILD:-$root/build-package}

Fail() {
  echo "check_package: $*" >&2
  exit 1
}

[ "$(id -u)" = 0 ] || Fail "installing the package needs root"

# groff checks the man page, mandoc lints it; dpkg-deb builds the package,
# lintian checks it; bash-completion runs the installed completion.
needed=()
command -v groff >/dev/null || needed+=(groff-base)
command -v mandoc >/dev/null || needed+=(mandoc)
command -v dpkg-deb >/dev/null || needed+=(dpkg)
command -v man >/dev/null || needed+=(man-db)
command -v file >/dev/null || needed+=(file)
command -v lintian >/dev/null || needed+=(lintian)
[ -r /usr/share/bash-completion/bash_completion ] || needed+=(bash-completion)
if [ ${#needed[@]} -gt 0 ]; then
  echo "== installing ${needed[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${needed[@]}" >/dev/null
fi

echo "== the man page"
page=$root/man/varlok.1
warnings=$(groff -ww -z -man "$page" 2>&1)
[ -z "$warnings" ] || Fail "groff warns about $page: $warnings"
mandoc -T lint -W style "$page" || Fail "mandoc finds faults in $page"

echo "== building the package in $build"
cmake -S "$root" -B "$build" -DVARLOK_TESTS=OFF -DVARLOK_WERROR=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target varlok >/dev/null
rm -f "$build"/varlok_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
packages=("$build"/varlok_*.deb)
if [ ${#packages[@]} != 1 ] || [ ! -f "${packages[0]}" ]; then
  Fail "cpack built no single varlok_*.deb in $build"
fi
package=${packages[0]}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "   $(basename "$package")"

echo "== the package's contents"
contents=$(dpkg-deb -c "$package" | awk '{ print $6 }')
for file in ./usr/bin/varlok ./usr/share/man/man1/varlok.1.gz ./usr/share/doc/varlok/vimo_scene.pov \
  ./usr/share/doc/varlok/README.md ./usr/share/doc/varlok/copyright ./usr/share/doc/varlok/changelog.Debian.gz \
  ./usr/share/bash-completion/completions/varlok ./usr/share/lintian/overrides/varlok; do
  grep -qxF "$file" <<<"$contents" || Fail "the package lacks $file"
done
# Every picture the README shows, beside it.
for picture in $(grep -oE 'examples/[A-Za-z0-9_]+[.]png' "$root/README.md" | sort -u); do
  grep -qxF "./usr/share/doc/varlok/$(basename "$picture")" <<<"$contents" ||
    Fail "the package lacks the README's picture $picture"
done
# The first Debian release of the version: its changelog is the Debian one.
[ "$(dpkg-deb -f "$package" Version)" = "$version-1" ] || Fail "the package's version is not $version-1"
[ "$(dpkg-deb -f "$package" Architecture)" = "$(dpkg --print-architecture)" ] ||
  Fail "the package's architecture is not $(dpkg --print-architecture)"
# A static program needs no shared library, so the package depends on none;
# a dynamic one must name the libraries it loads.
depends=$(dpkg-deb -f "$package" Depends)
if file -L "$build/varlok" | grep -q 'statically linked'; then
  [ -z "$depends" ] || Fail "the program is static, yet the package depends on: $depends"
else
  grep -q libc6 <<<"$depends" || Fail "the program is dynamic, yet the package depends on: '$depends'"
fi

echo "== lintian"
# Every error and warning fails; the overrides the package ships (each with
# its reason) are the only ones taken.
report=$(lintian --fail-on none "$package" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$report" ] || echo "$report" | sed 's/^/   /'
if grep -qE '^[EW]: ' <<<"$report"; then Fail "lintian reports errors or warnings on $(basename "$package")"; fi
echo "   no error, no warning"

scratch=$(mktemp -d)
Cleanup() {
  rm -rf "$scratch"
  if dpkg-query -W -f='${db:Status-Status}' varlok 2>/dev/null | grep -qx installed; then
    apt-get remove -y -qq --purge varlok >/dev/null
  fi
}
trap Cleanup EXIT

echo "== installing it"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$(realpath "$package")" >/dev/null
[ "$(command -v varlok)" = /usr/bin/varlok ] || Fail "varlok in PATH is $(command -v varlok), not /usr/bin/varlok"
[ -f /usr/share/man/man1/varlok.1.gz ] || Fail "the installed man page is missing"
[ -f /usr/share/doc/varlok/vimo_scene.pov ] || Fail "the installed example scene is missing"
warnings=$(MANWIDTH=80 man -l /usr/share/man/man1/varlok.1.gz 2>&1 >/dev/null)
[ -z "$warnings" ] || Fail "man warns about the installed page: $warnings"

echo "== running the installed varlok from PATH in $scratch"
cd "$scratch"
versionStatus=0
shown=$(timeout 10 varlok --version </dev/null 2>&1) || versionStatus=$?
if [ "$versionStatus" = 0 ]; then
  grep -qF "$version" <<<"$shown" || Fail "varlok --version shows '$shown', not $version"
  echo "   varlok --version: $(head -n 1 <<<"$shown")"
  status=0
  out=$(timeout 10 varlok --name Vimo --quiet </dev/null) || status=$?
  [ "$status" = 0 ] || Fail "varlok --name Vimo --quiet ended with status $status"
  [ -z "$out" ] || Fail "varlok --quiet printed: $out"
  [ -s VIMO.INC ] || Fail "varlok --name Vimo --quiet wrote no VIMO.INC"
  grep -q "#declare VimoLinks=" VIMO.INC || Fail "VIMO.INC declares no VimoLinks"
  echo "   varlok --name Vimo --quiet wrote VIMO.INC"
else
  # A varlok without options yet: the dialogue from a file of answers
  # proves the installed program runs.
  echo "   varlok --version failed (status $versionStatus): no options yet; running the dialogue instead"
  rm -f VIMO.INC
  printf '\n%.0s' {1..13} | timeout 10 varlok >/dev/null || Fail "the installed dialogue failed"
  [ -s VIMO.INC ] || Fail "the installed dialogue wrote no VIMO.INC"
  echo "   the dialogue wrote VIMO.INC"
fi
cd "$root"

echo "== the installed completion"
bash "$root/tests/package/completion_test.sh" /usr/share/bash-completion/completions/varlok /usr/bin/varlok |
  sed 's/^/   /'
[ "${PIPESTATUS[0]}" = 0 ] || Fail "the installed bash completion does not offer what it should"

echo "== removing it"
apt-get remove -y -qq --purge varlok >/dev/null
[ ! -e /usr/bin/varlok ] || Fail "/usr/bin/varlok is still there after the removal"
echo "== the package checks passed"
