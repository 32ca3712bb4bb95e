#!/usr/bin/env bash
# Builds the release, the debug and the sanitizer (asan) configuration and
# runs every test in each, then runs every fuzz target for a short while
# (FUZZ_SECONDS each, default 30; 0 skips the fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in release debug asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done

fuzz_seconds=${FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzz targets, ${fuzz_seconds} s each"
  tools/fuzz/run.sh "$fuzz_seconds"
fi
