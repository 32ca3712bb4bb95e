#!/usr/bin/env bash
# The command-line options: -h/--help and -v/--version answer on standard
# output with status 0 and need no display; anything else as the first
# argument starts the program normally. The usage text keeps its first three
# lines and lists --lang, --calc and the standard parts of --calc after them
# (tests/cli/calc.sh runs --calc).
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
usage=$'Usable parameters:\n\t"-o" or "--offline"\tfull off-line mode;\n\t"-v" or "--version"\tversion information.\n'
usage+=$'\t"--lang CODE" or "-l CODE"\tlanguage of the texts (hu, de, ...);\n'
usage+=$'\t"--calc MODULE [SYMBOL=VALUE ...] [--tolerance PCT] [--series NAME] [--parts 1|2] [--json]"\tcalculation without a window;\n'
usage+=$'\t"--series NAME" (E3 ... E192) and "--parts 1|2"\twith --calc: the resistors built from standard parts, one or two each;\n'
usage+=$'\t"--list"\tthe circuits with their numbers and names.\n'
version=$'Quorvandelistrand v0.1.1\n'
check "-h" "$usage" -h
check "--help" "$usage" --help
check "-v" "$version" -v
check "--version" "$version" --version
check "-v then -h" "$version" -v -h
check "-h then -v" "$usage" -h -v

# Not options: the program starts (offscreen here) and prints nothing; it
# is still running when it is stopped after two seconds (timeout's status
# 124). The four starts run side by side.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/Zelvarion"
printf 'OM=1\r\n' > "$home/.config/Zelvarion/vondrellex.cfg"
starts=(-H -help /h -o)
for i in "${!starts[@]}"; do
  ( out=$(HOME=$home QT_QPA_PLATFORM=offscreen timeout 2 "$program" "${starts[$i]}" -v 2>/dev/null)
    echo "$? $out" > "$home/result$i" ) &
done
wait
for i in "${!starts[@]}"; do
  arg=${starts[$i]}
  read -r status out < "$home/result$i"
  if [ "$status" -ne 124 ] || [ -n "$out" ]; then
    echo "FAIL $arg -v should start the program: status $status, output: $out"
    failures=$((failures + 1))
  else
    echo "ok   $arg -v starts the program"
  fi
done
echo "$((10 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
