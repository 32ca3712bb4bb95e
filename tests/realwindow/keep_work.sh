#!/usr/bin/env bash
# The real program in a real X window keeps the engineer's work: values typed
# into the T pad go over to the Pi pad and on to the bridged T pad, without a
# question; Reset (F2, answered No) clears them and Ctrl+Z gives them back.
# The report saved then (Ctrl+S) tells what the window held.
# Usage: keep_work.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/session.sh"

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3
  start_program "$program"
  # To the list: T picks the T pad; Tab twice into the grid.
  to_list 0
  xdotool key --delay 150 T Tab Tab
  for value in 10 1 50; do
    xdotool type --delay 80 "$value"
    xdotool key --delay 150 Return
  done
  # The Pi pad, settled with Enter: the keyboard is in its first Value cell.
  to_list 2
  xdotool key --delay 150 P Return
  sleep 0.5
  # The bridged T pad.
  to_list 0
  xdotool key --delay 150 B Return
  sleep 0.5
  # No message box came up on the way.
  if xdotool search --onlyvisible --name '^Quorvandelistrand v' >/dev/null 2>&1; then
    echo "a message box came up" > "$work/box"
  fi
  # Reset, the save question answered No, then undo.
  xdotool key --delay 300 F2
  sleep 0.8
  xdotool key --delay 300 alt+n
  sleep 0.5
  # Without a window manager nobody gives the keyboard back to the window.
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  sleep 0.3
  xdotool key --delay 300 ctrl+z
  sleep 0.3
  save_report_and_stop "$work/report.txt"
  exit 0
fi

program=$1
prepare_home

xvfb-run -a -n 161 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work"

if [ -e "$work/box" ]; then
  echo "FAIL a message box came up while changing the circuit"
  failures=$((failures + 1))
fi
expect "Sizing report - Bridged T-section attenuator"
expect " Uin:            10 V"
expect " Uout:           1 V"
expect " Z:              50 Ω"
[ "$failures" -eq 0 ]
