#!/usr/bin/env bash
# What choosing standard parts adds to a calculation from the command line.
# Each case is timed against the same --calc without --series, side by side:
# the same program doing the same calculation, circuit model and JSON of the
# ideal network, so the difference is the search and the parts' output.
# The cases: every circuit with calculated resistors, from its record's
# example, in E192 with two parts per resistor (the default target).
# Aim: the search adds at most 50 ms to each.
#
# As in calc.sh the two commands of a case are timed in several rounds of
# alternating order (hyperfine runs all runs of one before the other), and
# the added time is the difference of the medians of all runs.
#
# How many networks the searches evaluated against all there are comes from
# the core's counters: bench_realisation realises the same networks
# (Realisation/E192_2parts/module_NN). The JSON of --calc does not carry
# them; they describe the search, not its answer.
#
# Needs the bench preset built:
#   cmake --preset bench && cmake --build --preset bench --target vondrellex bench_realisation
# ROUNDS (default 4) and RUNS per round (default 10) change the amount.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
b=build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display: --calc needs none.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Module number on the command line and the record's example inputs.
cases=("01 Uin=10 Uout=1 Z=50" "02 Uin=10 Uout=1 Z=50" "03 Uin=10 Uout=1 Z=50" "04 Uin=10 Uout=1 Z=50"
       "05 Uin=10 Uout=1 Z=50" "06 Uin=10 Uout=1 Z=50" "07 Uin=10 Uout=1 Z=50" "08 Uin=10 Uout=1 Z=50"
       "09 Uin=10 Uout=1 Z=50" "10 Uin=10 Uout=1 Z=50" "14 Uin=10 Uv=1 Rv=1000" "15 Iin=1 Ia=0.25 Ra=3"
       "16 RA=10 RB=20 RC=30" "17 RAB=30 RAC=30 RBC=30" "19 Z1=600 Z2=150" "21 Uin=12 Uout=3.3 I=100u"
       "22 R=17.615")
names=() plain=() parts=()
for c in "${cases[@]}"; do
  names+=("module_${c%% *}, E192, 2 parts")
  plain+=("$b/vondrellex --calc $((10#${c%% *})) ${c#* } --json")
  parts+=("$b/vondrellex --calc $((10#${c%% *})) ${c#* } --series E192 --parts 2 --json")
done

for c in "${!names[@]}"; do
  # Both commands must succeed and the one with --series must have found parts.
  ${parts[$c]} | grep -q '"parts": {"series"' || { echo "no parts from: ${parts[$c]}" >&2; exit 1; }
  ${plain[$c]} >/dev/null
  echo "== ${names[$c]}"
  for round in $(seq 1 "${ROUNDS:-4}"); do
    if [ $((round % 2)) -eq 1 ]; then order=("${parts[$c]}" "${plain[$c]}"); else order=("${plain[$c]}" "${parts[$c]}"); fi
    hyperfine -N --style basic --warmup 3 --runs "${RUNS:-10}" --export-json "$work/case$c-round$round.json" "${order[@]}" |
      grep -E '^(Benchmark|  Time)'
  done
done

"$b/bench/bench_realisation" --benchmark_filter='^Realisation/E192_2parts/' \
  --benchmark_min_time=0.01 --benchmark_format=json >"$work/counters.json" 2>/dev/null

python3 - "$work" "${#names[@]}" "${names[@]}" "${plain[@]}" "${parts[@]}" <<'PY'
import glob, json, statistics, sys
work, n = sys.argv[1], int(sys.argv[2])
names, plain, parts = sys.argv[3:3 + n], sys.argv[3 + n:3 + 2 * n], sys.argv[3 + 2 * n:3 + 3 * n]
counters = {b["name"].split("/")[2]: b for b in json.load(open(f"{work}/counters.json"))["benchmarks"]}
print()
for c in range(n):
    times = {plain[c]: [], parts[c]: []}
    for f in glob.glob(f"{work}/case{c}-round*.json"):
        for result in json.load(open(f))["results"]:
            times[result["command"]] += result["times"]
    m = {k: statistics.median(t) * 1e3 for k, t in times.items()}
    low = {k: min(t) * 1e3 for k, t in times.items()}
    k = counters[names[c].split(",")[0]]
    print(f"{names[c]}: {len(times[parts[c]])} runs each")
    print(f"  median: with parts {m[parts[c]]:.2f} ms, without {m[plain[c]]:.2f} ms, "
          f"added {m[parts[c]] - m[plain[c]]:.2f} ms (ratio {m[parts[c]] / m[plain[c]]:.2f})")
    print(f"  fastest: with parts {low[parts[c]]:.2f} ms, without {low[plain[c]]:.2f} ms, "
          f"added {low[parts[c]] - low[plain[c]]:.2f} ms")
    print(f"  networks evaluated {k['evaluated']:.0f} of {k['space']:.0f} "
          f"({k['evaluated'] / k['space']:.2e} of the space), boxes bounded {k['boxes']:.0f}")
print("aim: at most 50 ms added to each")
PY
