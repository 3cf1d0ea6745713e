#!/usr/bin/env bash
# Installs the npm packages the e2e tests run with node (the glTF Validator)
# into BUILD/node_tools, where the tests look for them; does nothing when they
# are there already. The version is pinned: a newer validator may judge the
# same file otherwise.
#
#   tests/e2e/tools/install_node_tools.sh BUILD
set -euo pipefail
tools="$1/node_tools"
package=gltf-validator
version=2.0.0-dev.3.10
if [ -f "$tools/node_modules/$package/package.json" ] &&
  grep -q "\"version\": \"$version\"" "$tools/node_modules/$package/package.json"; then
  exit 0
fi
mkdir -p "$tools"
npm install --prefix "$tools" --no-audit --no-fund --loglevel=error "$package@$version" </dev/null
