#!/usr/bin/env bash
# The real program in a real X window takes a value with its unit through
# the clipboard: "10 kΩ" typed into R2 of the voltage divider, copied
# (Ctrl+C) and pasted (Ctrl+V) into R1, is read as 10000 Ω by Calculate
# (F3), as the report saved then (Ctrl+S) tells.
# Usage: paste_units.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/session.sh"

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3
  start_program "$program"
  # V picks the voltage divider; Tab twice into the first Value cell.
  to_list 0
  xdotool key --delay 150 V Tab Tab
  xdotool type --delay 80 12
  xdotool key --delay 150 Return Down
  # R2 gets "10 kΩ", goes to the clipboard (Ctrl+C) and comes back in R1.
  xdotool type --delay 80 '10 kΩ'
  xdotool key --delay 150 Return ctrl+c Up ctrl+v Down
  xdotool type --delay 80 5000
  xdotool key --delay 150 Return F3
  sleep 0.5
  save_report_and_stop "$work/report.txt"
  exit 0
fi

program=$1
prepare_home

xvfb-run -a -n 162 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work"

# 12 V over 10 kΩ and 5 kΩ: 4 V when the pasted 10 kΩ was taken.
expect " Uout:           4 V"
[ "$failures" -eq 0 ]
