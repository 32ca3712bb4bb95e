#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each of them for the
# given number of seconds (default 30) on a copy of its seed corpus, so the
# repository stays clean. Fails when any target finds a crash, a leak, a
# hang or a broken property; the input that did it is kept and named.
# Usage: tools/fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(numbers descriptor config version po mo cli)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/vondrellex-fuzz.XXXXXX")
failed=()
for t in "${targets[@]}"; do
  corpus=$work/corpus-$t
  mkdir -p "$corpus" "$work/findings-$t"
  cp tools/fuzz/corpus/"$t"/* "$corpus"/
  echo "== fuzz_$t for ${seconds} s"
  log=$work/fuzz_$t.log
  if build-fuzz/tools/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$work/findings-$t/" "$corpus" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
    grep -E '^stat::number_of_executed_units' "$log" || true
  else
    failed+=("$t")
    tail -n 40 "$log"
    echo "fuzz_$t FOUND A FAULT: $(ls "$work/findings-$t")"
    echo "reproduce: build-fuzz/tools/fuzz/fuzz_$t <input>  (inputs kept in $work/findings-$t)"
  fi
done

echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
if [ ${#failed[@]} -gt 0 ]; then exit 1; fi
rm -rf "$work"
