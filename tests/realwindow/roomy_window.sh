#!/usr/bin/env bash
# The real program in a real X window at its default size, in English,
# Hungarian and German: the keyboard starts in the first Value cell (the
# digits typed at once land there, not in the circuit list), and after a
# circuit change it is in the new circuit's first Value cell again. The
# window keeps its size of 940 × 730, and the reports saved (Ctrl+S) tell
# what the cells held and that the T pad was built of two parts per
# resistor. With SHOTS=DIR set, the screenshots of the window with those
# parts are kept there as window_<language>.png, to see every column of the
# parts table whole.
# Usage: roomy_window.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/session.sh"

save_report_and_return() {  # PATH
  save_report "$1"
  # Without a window manager nothing gives the keyboard back to the window.
  xdotool windowfocus --sync "$win"
  sleep 0.3
}

if [ "${1:-}" = "--inside-x" ]; then
  program=$2 work=$3
  for lang in en hu de; do
    "$program" --offline --lang "$lang" &
    pid=$!
    win=$(timeout 120 xdotool search --sync --onlyvisible --name 'Quorvandelistrand \[Zelvarion' | head -n 1)
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    sleep 0.5
    # Typed at once: into the first circuit's Value cells.
    for value in 10 1 50; do
      xdotool type --delay 80 "$value"
      xdotool key --delay 150 Return
    done
    save_report_and_return "$work/first_$lang.txt"
    # T picks the T pad, Enter settles it; the digits go into its cells.
    to_list 2
    xdotool key --delay 150 T Return
    sleep 0.5
    for value in 10 1 50; do
      xdotool type --delay 80 "$value"
      xdotool key --delay 150 Return
    done
    xdotool key --delay 150 F3
    sleep 1.5
    xdotool getwindowgeometry "$win" > "$work/geometry_$lang.txt"
    import -window "$win" "$work/window_$lang.png"
    save_report_and_return "$work/tpad_$lang.txt"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  exit 0
fi

program=$1
prepare_home
printf 'LN=en\r\nOM=1\r\nSP=2\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"

xvfb-run -a -n 190 -s '-screen 0 1280x1024x24' bash "$0" --inside-x "$program" "$work"

has() {  # FILE LINE
  if grep -qF -- "$2" "$1" 2>/dev/null; then
    echo "ok   $(basename "$1"): $2"
  else
    echo "FAIL no '$2' in $(basename "$1"):"; cat "$1" 2>/dev/null || echo "(no report)"
    failures=$((failures + 1))
  fi
}
for lang in en hu de; do
  has "$work/geometry_$lang.txt" "Geometry: 940x730"
  # The first circuit's three inputs hold what was typed at once.
  for value in 10 1 50; do has "$work/first_$lang.txt" " $value "; done
  has "$work/tpad_$lang.txt" "Uin:            10 V"
  has "$work/tpad_$lang.txt" "Uout:           1 V"
  has "$work/tpad_$lang.txt" "Z:              50 Ω"
  has "$work/tpad_$lang.txt" "62 Ω ∥ 120 Ω"
  if [ -n "${SHOTS:-}" ]; then cp "$work/window_$lang.png" "$SHOTS/window_$lang.png"; fi
done
[ "$failures" -eq 0 ]
