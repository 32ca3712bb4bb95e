#!/usr/bin/env bash
# The real program in a real X window: a click on the Value cell that is
# already selected, typed into at once with no pause, takes every key once;
# Enter goes down to the next Value cell; Tab from the last Value cell
# reaches the Calculate button, and Space presses it. The report saved then
# (Ctrl+S) tells what the cells held.
# Usage: click_and_type.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/session.sh"

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3
  start_program "$program"
  # V picks the voltage divider; Tab twice into the first Value cell.
  to_list 0
  xdotool key --delay 150 V Tab Tab
  for value in 600 1000 2000; do
    xdotool type --delay 80 "$value"
    xdotool key --delay 150 Return
  done
  # The Uin cell: a click selects it, a second click on it and the keys at once.
  xdotool mousemove --window "$win" 150 104 click 1
  sleep 0.8
  xdotool click 1 type --delay 0 47
  xdotool key --delay 150 Return
  # The last Value cell, then Tab to Calculate and Space.
  xdotool mousemove --window "$win" 150 144 click 1
  sleep 0.3
  xdotool key --delay 150 Tab space
  sleep 0.3
  save_report_and_stop "$work/report.txt"
  exit 0
fi

program=$1
prepare_home

xvfb-run -a -n 160 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work"

expect " Uin:            47 V"
expect " R1:             1000 Ω"
expect " R2:             2000 Ω"
expect " Uout:           31.333 V"
[ "$failures" -eq 0 ]
