#!/usr/bin/env bash
# A calculation from the command line against the version option, side by
# side: both start the same program with the same libraries, so the
# difference is what --calc adds (language, module texts, the locale, the
# calculation, the circuit model and the JSON). Aim: at most 1.2 times as long.
#
# hyperfine runs all runs of one command before the other's; on a busy
# machine the load drifts in between. So the two are timed in several rounds
# of alternating order, and the ratio is taken of the medians of all runs.
# Needs the bench preset built: cmake --preset bench && cmake --build --preset bench
# ROUNDS (default 6) and RUNS per round (default 20) change the amount.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
b=build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display: --calc needs none.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

calc="$b/vondrellex --calc 1 Uin=10 Uout=1 Z=50 --json"
version="$b/vondrellex -v"
for round in $(seq 1 "${ROUNDS:-6}"); do
  if [ $((round % 2)) -eq 1 ]; then order=("$calc" "$version"); else order=("$version" "$calc"); fi
  hyperfine -N --style basic --warmup 3 --runs "${RUNS:-20}" --export-json "$work/round$round.json" "${order[@]}" |
    grep -E '^(Benchmark|  Time)'
done

python3 - "$calc" "$version" "$work"/round*.json <<'PY'
import json, statistics, sys
calc, version, files = sys.argv[1], sys.argv[2], sys.argv[3:]
times = {calc: [], version: []}
for f in files:
    for result in json.load(open(f))["results"]:
        times[result["command"]] += result["times"]
m = {c: statistics.median(t) for c, t in times.items()}
low = {c: min(t) for c, t in times.items()}
print(f"\n{len(times[calc])} runs each")
print(f"median: --calc {m[calc] * 1e3:.2f} ms, -v {m[version] * 1e3:.2f} ms, ratio {m[calc] / m[version]:.3f}")
print(f"fastest: --calc {low[calc] * 1e3:.2f} ms, -v {low[version] * 1e3:.2f} ms, ratio {low[calc] / low[version]:.3f}")
print("aim: at most 1.2")
PY
