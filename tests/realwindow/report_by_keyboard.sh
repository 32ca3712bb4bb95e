#!/usr/bin/env bash
# The real program in a real X window, driven by key presses: pick a module,
# type the values, calculate (F3) twice, save (Ctrl+S), type a file name,
# Enter, and compare the report it wrote: what was typed stays what it was,
# and the second calculation changes nothing.
# Usage: report_by_keyboard.sh PROGRAM EXPECTED_REPORT PICK VALUE...
#   PICK: the keys that pick the module in the list, separated by blanks
#   (Down: the second entry; a letter: the first entry with that initial;
#   "V Down": the entry after the first with that initial).
set -euo pipefail
. "$(dirname "$0")/session.sh"

# Second stage, inside the X server that the first stage started.
if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3 pick=$4
  shift 4
  start_program "$program"
  # From the first Value cell to the module list.
  to_list 0
  # shellcheck disable=SC2086  # one key or several
  xdotool key --delay 150 $pick
  sleep 0.3
  # Tab twice, past the Hint box, into the input grid's first Value cell.
  xdotool key --delay 150 Tab Tab
  for value in "$@"; do
    xdotool type --delay 80 "$value"
    xdotool key --delay 150 Return
  done
  xdotool key --delay 150 F3
  sleep 0.3
  xdotool key --delay 150 F3
  sleep 0.3
  save_report_and_stop "$work/report.txt"
  exit 0
fi

program=$1
expected=$2
shift 2
prepare_home

xvfb-run -a -n 120 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work" "$@"

if ! cmp -s "$expected" "$work/report.txt"; then
  echo "the report differs from $expected:" >&2
  diff "$expected" "$work/report.txt" >&2 || true
  exit 1
fi
echo "report written by key presses matches"
