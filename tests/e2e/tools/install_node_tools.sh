#!/usr/bin/env bash
# Installs the npm packages the e2e tests run with node (the glTF Validator,
# three.js for its loaders) into BUILD/node_tools, where the tests look for
# them; does nothing when they are there already. The versions are pinned: a
# newer validator or loader may judge the same file otherwise.
#
#   tests/e2e/tools/install_node_tools.sh BUILD
set -euo pipefail
tools="$1/node_tools"
packages=(gltf-validator@2.0.0-dev.3.10 three@0.188.0)
missing=()
for package in "${packages[@]}"; do
  name=${package%@*}
  version=${package##*@}
  manifest="$tools/node_modules/$name/package.json"
  if ! [ -f "$manifest" ] || ! grep -q "\"version\": \"$version\"" "$manifest"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
mkdir -p "$tools"
npm install --prefix "$tools" --no-audit --no-fund --loglevel=error "${missing[@]}" </dev/null >/dev/null
