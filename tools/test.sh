#!/usr/bin/env bash
# Builds the release and the debug configuration and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in release debug; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done
