#!/usr/bin/env bash
# The real program in a real X window, saving during a parts search of
# seconds (the bridged T in E192 pairs for the smallest deviation, chosen in
# the settings file): Ctrl+S asks whether to wait, Enter (Yes) leaves the
# window free. While the search runs the window repaints and takes a typed
# value; when it ends the file dialog comes, and the report holds the value
# typed meanwhile and the parts found, as the window shows them.
# Usage: save_during_search.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/session.sh"

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3
  start_program "$program"
  # The bridged T is the first of the list; the keyboard is in its first Value cell.
  # 3 dB at 50 Ω: no network is exact, and the search takes seconds.
  for value in 1.41 1 50; do
    xdotool type --delay 80 "$value"
    xdotool key --delay 150 Return
  done
  xdotool key --delay 150 F3
  sleep 0.5
  xdotool key --delay 150 ctrl+s
  sleep 1
  xdotool key --delay 150 Return  # Yes: wait for the parts
  sleep 0.5
  import -window "$win" "$work/before.png"
  # The Uin cell: a click selects it, the keys open it.
  xdotool mousemove --window "$win" 150 104 click 1
  sleep 0.5
  xdotool type --delay 80 12
  xdotool key --delay 150 Return
  sleep 0.5
  import -window "$win" "$work/after.png"
  # Still searching: the file dialog has not come yet.
  if xdotool search --onlyvisible --name 'Save result to file' >/dev/null 2>&1; then
    echo "the search ended before the window was tried" > "$work/early"
  fi
  if timeout 300 xdotool search --sync --onlyvisible --name 'Save result to file' >/dev/null; then
    sleep 0.5
    xdotool key --delay 80 ctrl+a
    xdotool type --delay 30 "$work/report.txt"
    xdotool key --delay 150 Return
    for _ in $(seq 50); do [ -s "$work/report.txt" ] && break; sleep 0.1; done
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 0
fi

program=$1
prepare_home
printf 'LN=en\r\nOM=1\r\nSE=E192\r\nSP=2\r\nTG=0\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"

xvfb-run -a -n 170 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work"

if [ -e "$work/early" ]; then
  echo "FAIL $(cat "$work/early")"
  failures=$((failures + 1))
fi
if cmp -s "$work/before.png" "$work/after.png"; then
  echo "FAIL the window looked the same before and after the typed value"
  failures=$((failures + 1))
fi
expect " Uin:            12 V"
expect " Uout:           1 V"
expect "Standard parts (E192; Parts per resistor: 2; Tolerance: ±1 %):"
expect "Out of date: these results do not belong to the initial values shown. Calculate again (F3)."
[ "$failures" -eq 0 ]
