#!/usr/bin/env bash
# The command-line options: -h/--help and -v/--version answer on standard
# output with status 0 and need no display; --help lists every option. An
# unknown or misplaced option, or a stray argument, is a usage error that
# needs no display either; -o, the language and Qt's own options start the
# window (tests/cli/calc.sh runs --calc).
# Usage: options.sh PROGRAM
set -uo pipefail
program=$1
failures=0
check() {  # name expected-output args...
  local name=$1 expected=$2
  shift 2
  local out status
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; printf x)
  status=$?
  out=${out%x}
  if [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
    echo "FAIL $name: status $status, output: $(printf '%q' "$out")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
# The usage text: its synopsis, then every option of the program, each on
# a line of its own.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
missing=
for option in -h --help -v --version -o --offline -l --lang --calc --list --tolerance --series --parts \
  --target --json --spice --bom --pdf; do
  printf '%s\n' "$usage" | grep -qE "^  (-[a-z], )?$option( |,|$)" || missing+=" $option"
done
if [ -n "$missing" ] || [ "$(printf '%s\n' "$usage" | head -n 1)" != "Usage: vondrellex [-o | --offline] [--lang CODE]" ]; then
  echo "FAIL --help lists every option; missing:$missing"
  failures=$((failures + 1))
else
  echo "ok   --help lists every option"
fi
usage+=$'\n'
version=$'Quorvandelistrand v0.1.1\n'
check "-h" "$usage" -h
check "--help" "$usage" --help
check "-v" "$version" -v
check "--version" "$version" --version
check "-v then -h" "$version" -v -h
check "-h then -v" "$usage" -h -v

# Usage errors: status 2, one line on standard error, nothing on standard
# output, and no window: without a display Qt would abort (status 134).
usage_error() {  # expected-line args...
  local expected="vondrellex: $1"
  shift
  local out err status
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1 >/dev/null)
  status=$?
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>/dev/null)
  if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$err" != "$expected" ]; then
    echo "FAIL usage error $*: status $status, output [$out], error [$err], expected [$expected]"
    failures=$((failures + 1))
  else
    echo "ok   usage error $*"
  fi
}
usage_error "unknown option --cacl; did you mean --calc?" --cacl 1 Uin=10
usage_error "unknown option -help; did you mean --help?" -help
usage_error "unknown option --offlien; did you mean --offline?" --offlien
usage_error "unknown option --lsit; did you mean --list?" --lang hu --lsit
usage_error "unknown option -H (see --help)" -H
usage_error "unknown option --frobnicate (see --help)" --frobnicate
usage_error "unexpected argument '/h' (see --help)" /h
usage_error "-v stands alone, as the first argument" -o -v
usage_error "--calc goes first, after the language alone" -o --calc 1
usage_error "--json goes after --calc MODULE" --json
usage_error "--lang needs a value" -o --lang
usage_error "-platform needs a value" -platform

# The window's own arguments: the program starts (offscreen here) and
# prints nothing; it is still running when it is stopped after two seconds
# (timeout's status 124). The starts run side by side.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Zelvarion"
printf 'OM=1\r\n' > "$home/.config/Zelvarion/vondrellex.cfg"
starts=("-o" "--offline --lang hu" "--lang=de -o" "-platform offscreen -o")
for i in "${!starts[@]}"; do
  # shellcheck disable=SC2086  # the words of one start
  ( out=$(HOME=$home QT_QPA_PLATFORM=offscreen timeout 2 "$program" ${starts[$i]} 2>/dev/null)
    echo "$? $out" > "$home/result$i" ) &
done
wait
for i in "${!starts[@]}"; do
  args=${starts[$i]}
  read -r status out < "$home/result$i"
  if [ "$status" -ne 124 ] || [ -n "$out" ]; then
    echo "FAIL $args should start the program: status $status, output: $out"
    failures=$((failures + 1))
  else
    echo "ok   $args starts the program"
  fi
done
[ "$failures" -eq 0 ] && echo "all passed" || echo "$failures failed"
[ "$failures" -eq 0 ]
