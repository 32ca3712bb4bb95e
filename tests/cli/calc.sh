#!/usr/bin/env bash
# vondrellex --calc, the built program with no display at all (DISPLAY,
# WAYLAND_DISPLAY and QT_QPA_PLATFORM unset) and an empty HOME: exit status,
# standard output and error, and JSON that parses.
# Usage: calc.sh PROGRAM
set -uo pipefail
program=$1
failures=0
passed=0
home=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$home" "$work"' EXIT

run() {  # args... -> $out, $err, $status
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$home" LANG=C.UTF-8 LC_ALL= \
    timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
ok() { echo "ok   $1"; passed=$((passed + 1)); }

# name, expected status, JSON expected?, args...
check() {
  local name=$1 expected=$2 json=$3
  shift 3
  run "$@"
  if [ "$status" -ne "$expected" ]; then
    fail "$name: status $status, expected $expected; stderr: $err"
  elif [ "$json" = json ] && ! printf '%s' "$out" | python3 -m json.tool >/dev/null; then
    fail "$name: the output is no JSON: $out"
  else
    ok "$name"
  fi
}

check "T pad 20 dB 50 ohm, JSON" 0 json --calc 1 Uin=10 Uout=20dB Z=50 --json --tolerance 1
if [ -n "$err" ] || [ "$(printf '%s' "$out" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["outputs"][0]["value"], d["figures"][0]["name"], d["tolerance"]["percent"])')" != "40.90909090909091 attenuation 1" ]; then
  fail "T pad JSON content: $out $err"
else
  ok "T pad JSON content"
fi

# Standard parts: every row's parts and join give its value, and the worst
# deviation is the largest of the figures'.
check "T pad in E24 with two parts, JSON" 0 json --calc 1 Uin=10 Uout=20dB Z=50 --series e24 --parts 2 --json
verdict=$(printf '%s' "$out" | python3 -c '
import json, sys
p = json.load(sys.stdin)["parts"]
assert (p["series"], p["max_parts"]) == ("E24", 2), p
for row in p["rows"]:
    a = row["parts"]
    value = {"single": lambda: a[0], "series": lambda: a[0] + a[1], "parallel": lambda: a[0] * a[1] / (a[0] + a[1])}[row["join"]]()
    assert len(a) == (1 if row["join"] == "single" else 2) and abs(value / row["value"] - 1) < 1e-12, row
    assert row["watts"] > 0 and abs(row["value"] / row["ideal"] - 1) < 0.03, row
assert [f["name"] for f in p["figures"]] == ["attenuation", "Zin", "Zout"], p
assert p["worst"] == max(abs(f["deviation"]) for f in p["figures"]) and p["worst"] < 0.01, p
print("ok")' 2>&1)
[ -z "$err" ] && [ "$verdict" = ok ] && ok "T pad parts content" || fail "T pad parts content: $verdict $err"

check "shunt as text" 0 text --calc "shunt resistor for ammeter" Iin=100 Ia=1m Ra=50
case $out in
  *"Rs   500.01 µΩ  shunt resistor"*"Rs  5 W"*) ok "shunt text" ;;
  *) fail "shunt text: $out" ;;
esac

check "language before --calc" 0 json --lang hu --calc 1 Uin=10 Uout=1 Z=50 --json
case $out in
  *'"name": "T-tagú csillapító"'*) ok "Hungarian name" ;;
  *) fail "Hungarian name: $out" ;;
esac

check "failed calculation, JSON" 1 json --calc 19 Z1=50 Z2=600 --json
[ "$err" = "vondrellex: No passive network: Z2 must be below Z1." ] && ok "refusal message" || fail "refusal message: $err"

# The examples of designing from a target, as the README gives them.
check "divider from voltages, JSON" 0 json --calc 21 Uin=12 Uout=3.3 I=100u --series E24 --json
verdict=$(printf '%s' "$out" | python3 -c '
import json, sys
d = json.load(sys.stdin)
assert [round(o["value"]) for o in d["outputs"]] == [87000, 33000], d["outputs"]
p = d["parts"]
assert [r["parts"] for r in p["rows"]] == [[82000], [30000]], p["rows"]
f = {x["name"]: x for x in p["figures"]}
assert abs(f["I"]["achieved"] / 100e-6 - 1) <= 0.1 and f["Rout"]["wanted"] is None, f
assert f["I"]["bound"] == 0.1 and "bound" not in f["Uout"], f
assert p["worst"] == abs(f["Uout"]["deviation"]), p
print("ok")' 2>&1)
[ -z "$err" ] && [ "$verdict" = ok ] && ok "divider parts content" || fail "divider parts content: $verdict $err"

check "resistance from two E24 parts" 0 text --calc 22 R=17.615 --series E24 --parts 2
case $out in
  *"R  17.615 Ω  18 Ω ∥ 820 Ω  17.613 Ω"*"Target 0.1 % met with 2 parts"*) ok "resistance parts text" ;;
  *) fail "resistance parts text: $out" ;;
esac

check "divider refused" 1 text --calc 21 Uin=12 Uout=13 I=1m
[ "$err" = "vondrellex: No passive network: Uout must be below Uin." ] && ok "divider refusal" || fail "divider refusal: $err"

check "usage error" 2 none --calc 1 R1=5
if [ -n "$out" ] || [ "$err" != "vondrellex: unknown symbol 'R1' for module 01 (its inputs: Uin, Uout, Z)" ]; then
  fail "usage error output: [$out] [$err]"
else
  ok "usage error output"
fi

# Inputs refused with the reason: status 1, the reason on standard error
# and as the JSON's "error" (in the language of the run), "ok": false.
refused() {  # reason args...
  local reason=$1
  shift
  run "$@"
  local text_status=$status text_err=$err
  run "$@" --json
  local got
  got=$(printf '%s' "$out" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["ok"], d["error"])' 2>&1)
  if [ "$text_status" -eq 1 ] && [ "$text_err" = "vondrellex: $reason" ] && [ "$status" -eq 1 ] &&
     [ "$got" = "False $reason" ]; then
    ok "refused: $*"
  else
    fail "refused: $*: status $text_status [$text_err], JSON $status [$got]"
  fi
}
refused "No passive network: the loss in Uout must be above 0 dB." --calc 1 Uin=10 Uout=-20dB Z=50
refused "No passive network: the loss in Uout must be above 0 dB." --calc 2 Uout=0dB Uin=10 Z=50
refused "No result: the power in R1 is beyond the range of numbers." --calc 1 Uin=1e308 Uout=1 Z=50
refused "Warning! Calculating error, the result can be wrong. No network: R2 must not be 0." --calc 13 Iin=1 R1=1k R2=0
refused "Warning! Calculating error, the result can be wrong. No network: R1 + R2 must not be 0." --calc 12 Uin=1
refused "Warning! Calculating error, the result can be wrong. No network: R1 + R2 must not be 0." --calc 13 Iin=1 R1=1k R2=-1k
refused "No passive network: Z2 must be below Z1." --calc 19 Z1=50 Z2=600
refused "Nincs passzív hálózat: Uout csillapítása legyen nagyobb 0 dB-nél." --lang hu --calc 1 Uin=10 Uout=0dB Z=50

# Values are read whole: 4 and 260 zeros kilo is 4e263, not 4e254, and
# 0. with 300 zeros and 1 is 1e-301, not 0.
zeros=$(printf '0%.0s' $(seq 300))
check "long values read whole" 0 json --calc 12 Uin=1 "R1=4${zeros:0:260}k" "R2=0.${zeros}1" --json
[ "$(printf '%s' "$out" | python3 -c 'import json,sys; print([q["value"] for q in json.load(sys.stdin)["inputs"]])')" = \
  "[1, 4e+263, 1e-301]" ] && ok "long values' numbers" || fail "long values' numbers: $out"

# Usage errors of --calc: status 2, one line, nothing on standard output.
usage() {  # line args...
  local line=$1
  shift
  run "$@"
  if [ "$status" -eq 2 ] && [ -z "$out" ] && [ "$err" = "vondrellex: $line" ]; then ok "usage: $line"; else
    fail "usage: $*: status $status [$out] [$err], expected [$line]"; fi
}
usage "unknown option --jsn; did you mean --json?" --calc 1 Uin=10 --jsn
usage "unknown option --seires; did you mean --series?" --calc 1 Uin=10 --seires=E24
usage "unknown option --toleranse; did you mean --tolerance?" --calc 1 Uin=10 --toleranse 1
usage "unknown option --xyz (see --help)" --calc 1 Uin=10 --xyz
usage "-o starts the window: it does not go with --calc or --list" --calc 1 Uin=10 -o
usage "--help stands alone, as the first argument" --calc 1 --help
usage "--calc goes first, after the language alone" --calc 1 --calc 2
usage "unexpected argument 'Uin' (SYMBOL=VALUE or an option)" --calc 1 Uin

# Nothing written into HOME: no settings file, no folders.
if [ -n "$(ls -A "$home")" ]; then fail "files written: $(ls -A "$home")"; else ok "no files written"; fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
