#!/usr/bin/env bash
# The real program in a real X window, driven by key presses: pick a module,
# type the values, calculate (F3) twice, save (Ctrl+S), type a file name,
# Enter, and compare the report it wrote: what was typed stays what it was,
# and the second calculation changes nothing.
# Usage: report_by_keyboard.sh PROGRAM EXPECTED_REPORT PICK VALUE...
#   PICK: the key that picks the module in the list (Down: the second entry;
#   a letter: the first entry with that initial).
set -euo pipefail

# Second stage, inside the X server that the first stage started.
if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3 pick=$4
  shift 4
  "$program" --offline &
  pid=$!
  # A program that dies before its window shows must not leave us waiting.
  win=$(timeout 120 xdotool search --sync --onlyvisible --name 'Quorvandelistrand \[Zelvarion series\]' | head -n 1)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  sleep 0.5
  # The module list has the focus.
  xdotool key --delay 150 "$pick"
  sleep 0.3
  # Tab twice, past the Hint box, into the input grid's first Value cell.
  xdotool key --delay 150 Tab Tab
  for value in "$@"; do
    xdotool type --delay 80 "$value"
    xdotool key --delay 150 Return Down
  done
  xdotool key --delay 150 F3
  sleep 0.3
  xdotool key --delay 150 F3
  sleep 0.3
  xdotool key --delay 150 ctrl+s
  sleep 1
  xdotool key --delay 80 ctrl+a
  xdotool type --delay 30 "$work/report.txt"
  xdotool key --delay 150 Return
  for _ in $(seq 50); do [ -s "$work/report.txt" ] && break; sleep 0.1; done
  sleep 0.3
  [ -n "${SHOT:-}" ] && import -window root "$SHOT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 0
fi

program=$1
expected=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export HOME=$work/home
mkdir -p "$HOME/.config/Zelvarion"
# A configuration file, so that start-up shows no message about a missing one.
printf 'LN=en\r\nOM=1\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"
unset XDG_CONFIG_HOME
export LANG=C.UTF-8 LC_ALL=C.UTF-8

xvfb-run -a -n 120 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work" "$@"

if ! cmp -s "$expected" "$work/report.txt"; then
  echo "the report differs from $expected:" >&2
  diff "$expected" "$work/report.txt" >&2 || true
  exit 1
fi
echo "report written by key presses matches"
