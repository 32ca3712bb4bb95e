#!/usr/bin/env bash
# vondrellex --calc with --spice, --bom and --pdf, the built program with no
# display at all: the netlist piped into ngspice, the parts list's usage
# rule, and the PDF report read back as text (pdftotext) and drawn
# (pdftoppm) in English and Hungarian.
# Usage: export.sh PROGRAM
set -uo pipefail
program=$1
failures=0
passed=0
home=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$home" "$work"' EXIT

run() {  # LANG, args... -> $out, $err, $status
  local lang=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$home" LANG="$lang" LC_ALL= \
    timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
ok() { echo "ok   $1"; passed=$((passed + 1)); }

pad=(--calc 1 Uin=10 Uout=20dB Z=50)

# The README's example: the netlist as it is, into the simulator.
run C.UTF-8 "${pad[@]}" --series E24 --spice
simulated=$(printf '%s\n' "$out" | ngspice -b 2>&1)
simulator=$?
if [ "$status" -eq 0 ] && [ "$simulator" -eq 0 ] && printf '%s' "$simulated" | grep -q '^v(out) = 1\.0[0-9]*e+00$'; then
  ok "--spice | ngspice -b"
else
  fail "--spice | ngspice -b: status $status, $err; $simulated"
fi

run C.UTF-8 "${pad[@]}" --bom
if [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$err" = "vondrellex: --bom lists standard parts: give --series NAME too" ]; then
  ok "--bom without --series"
else
  fail "--bom without --series: $status [$out] [$err]"
fi

run C.UTF-8 --calc 12 Uin=10 R1=1k R2=2k --series E24 --bom
if [ "$status" -eq 1 ] && [ -z "$out" ] && [ -n "$err" ]; then ok "--bom of a circuit without parts to choose"; else
  fail "--bom of a circuit without parts to choose: $status [$out] [$err]"; fi

run C.UTF-8 "${pad[@]}" --json --spice
[ "$status" -eq 2 ] && [ -z "$out" ] && ok "one output at a time" || fail "one output at a time: $status [$err]"

# A file that cannot be written is named with the system's reason.
mkdir "$work/folder"
for case in "$work/missing/folder/report.pdf|No such file or directory" "$work/folder|Filename refers to a directory"; do
  file=${case%%|*}
  reason=${case#*|}
  run C.UTF-8 "${pad[@]}" --pdf "$file"
  [ "$status" -eq 1 ] && [ "$err" = "vondrellex: cannot write '$file': $reason" ] &&
    ok "--pdf $reason" || fail "--pdf $file: $status [$err]"
done
if [ -w /dev/full ]; then
  for output in --json --spice "--pdf -"; do
    # shellcheck disable=SC2086  # the words of the output option
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" "$program" "${pad[@]}" $output >/dev/full 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "vondrellex: cannot write to standard output: No space left on device" ] &&
      ok "$output into a full disk" || fail "$output into a full disk: $status [$(cat "$work/err")]"
  done
fi

# --pdf - writes the report to standard output, and no file named "-".
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" "$program" "${pad[@]}" --pdf - >"$work/stdout.pdf")
status=$?
if [ "$status" -eq 0 ] && [ ! -e "$work/-" ] && [ "$(head -c 5 "$work/stdout.pdf")" = "%PDF-" ] &&
   [ "$(pdfinfo "$work/stdout.pdf" | sed -n 's/^Pages: *//p')" = 1 ]; then
  ok "--pdf - to standard output"
else
  fail "--pdf - to standard output: status $status"
fi

# Every value of the text report is text in the PDF; one page; drawn.
for lang in C.UTF-8 hu_HU.UTF-8; do
  args=("${pad[@]}" --series E24 --parts 2 --tolerance 1)
  run "$lang" "${args[@]}"
  report=$out
  run "$lang" "${args[@]}" --pdf "$work/report.pdf"
  if [ "$status" -ne 0 ] || [ -n "$out$err" ]; then fail "--pdf $lang: status $status [$out] [$err]"; continue; fi
  pdftotext -layout "$work/report.pdf" "$work/report.txt"
  missing=$(python3 - "$work/report.txt" <<PY
import re, sys
text = open(sys.argv[1], encoding="utf-8").read().split()
words = set(text)
report = """$report"""
print(" ".join(w for w in report.split() if re.search(r"\d", w) and w not in words))
PY
)
  pages=$(pdfinfo "$work/report.pdf" | sed -n 's/^Pages: *//p')
  if [ -n "$missing" ]; then
    fail "PDF text $lang lacks: $missing"
  elif [ "$pages" != 1 ]; then
    fail "PDF $lang: $pages pages"
  elif ! grep -q "$(date +%Y-%m-%d)" "$work/report.txt" || ! grep -q "Quorvandelistrand v" "$work/report.txt"; then
    fail "PDF $lang: no date or program line"
  elif ! pdftoppm -r 40 -png -singlefile "$work/report.pdf" "$work/page" || [ ! -s "$work/page.png" ]; then
    fail "PDF $lang: not drawn"
  else
    ok "PDF report $lang"
  fi
done

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
