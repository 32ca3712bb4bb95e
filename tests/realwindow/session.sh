# Shared steps of the real-window tests (sourced, not run): a program in a
# real X window under Xvfb, driven with xdotool.

# In the X server: starts PROGRAM off-line and waits for its main window;
# sets pid and win.
start_program() {  # PROGRAM
  "$1" --offline &
  pid=$!
  # A program that dies before its window shows must not leave us waiting.
  win=$(timeout 120 xdotool search --sync --onlyvisible --name 'Quorvandelistrand \[Zelvarion series\]' | head -n 1)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  sleep 0.5
}

# In the X server: from Value cell ROW of the input grid back to the circuit
# list: Shift+Tab walks the Value cells up, then the Hint box, then the list.
# At start the keyboard is in the first Value cell (ROW 0).
to_list() {  # ROW
  for _ in $(seq 0 "$1"); do xdotool key --delay 120 shift+Tab; done
  xdotool key --delay 120 shift+Tab
}

# In the X server: Ctrl+S, the path typed into the file dialog, Enter; waits
# for the report.
save_report() {  # PATH
  xdotool key --delay 150 ctrl+s
  sleep 1
  xdotool key --delay 80 ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key --delay 150 Return
  for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
  sleep 0.3
}

# The same, then the screenshot $SHOT if asked, and the program ended.
save_report_and_stop() {  # PATH
  save_report "$1"
  [ -n "${SHOT:-}" ] && import -window root "$SHOT"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Outside: a temporary HOME with a configuration file (so that start-up
# shows no message about a missing one) and the C locale; sets work.
prepare_home() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export HOME=$work/home
  mkdir -p "$HOME/.config/Zelvarion"
  printf 'LN=en\r\nOM=1\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"
  unset XDG_CONFIG_HOME
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# Outside: whether the report saved in $work holds LINE whole; a missing line
# counts in failures (the script ends with [ "$failures" -eq 0 ]).
failures=0
expect() {  # LINE
  if grep -qxF -- "$1" "$work/report.txt" 2>/dev/null; then
    echo "ok   $1"
  else
    echo "FAIL no line '$1' in the report:"; cat "$work/report.txt" 2>/dev/null || echo "(no report)"
    failures=$((failures + 1))
  fi
}
