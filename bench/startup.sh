#!/usr/bin/env bash
# Start-up figures of vondrellex against bare Qt programs, run side by side:
#  - start-up to an idle main window (off-line, offscreen) vs bare_window,
#  - peak memory of that start vs bare_window,
#  - "-v" vs bare_print (same libraries, prints one line).
# Needs the bench preset built: cmake --preset bench && cmake --build --preset bench
set -euo pipefail
cd "$(dirname "$0")/.."
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
b=build-bench
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Zelvarion"
printf 'OM=1\r\n' > "$home/.config/Zelvarion/vondrellex.cfg"
export HOME=$home QT_QPA_PLATFORM=offscreen

hyperfine -N --warmup 3 --runs ${RUNS:-30} \
  "env VONDRELLEX_EXIT_WHEN_IDLE=1 $b/vondrellex -o" "$b/bench/bare_window"
hyperfine -N --warmup 5 --runs ${RUNS:-50} "$b/vondrellex -v" "$b/bench/bare_print"

peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
p=$(VONDRELLEX_EXIT_WHEN_IDLE=1 peak "$b/vondrellex" -o)
q=$(peak "$b/bench/bare_window")
echo "peak memory: vondrellex ${p} KiB, bare window ${q} KiB, ratio $(echo "scale=2; $p / $q" | bc)"
