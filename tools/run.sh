#!/usr/bin/env bash
# Builds the program (release) and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target vondrellex
exec ./build/vondrellex "$@"
