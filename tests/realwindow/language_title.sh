#!/usr/bin/env bash
# The real program picks its language at start-up: from "--lang"/"-l" (the
# last pair wins), else from LANG. Each case starts it under Xvfb and waits
# for a window with the caption in that language. All cases share one X
# server, so that no case can race a server that is still going away.
# Usage: language_title.sh PROGRAM
set -uo pipefail

# One case, inside the X server: name, expected caption, LANG, arguments.
run_case() {
  local name=$1 expected=$2 lang=$3
  shift 3
  LANG=$lang "$program" "$@" &
  local pid=$! found=""
  # Up to 20 s for the window; polling ends as soon as it is there.
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "^$expected\$" >/dev/null 2>&1; then found=yes; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -n "$found" ]; then echo "ok   $name"; else echo "FAIL $name: no window \"$expected\""; return 1; fi
}

# Second stage, inside the X server that the first stage started.
if [ "${1:-}" = "--inside-x" ]; then
  failures=0
  run_case "--lang hu" 'Quorvandelistrand \[Zelvarion sorozat\]' C.UTF-8 -o --lang hu || failures=$((failures + 1))
  run_case "LANG=de_DE.UTF-8" 'Quorvandelistrand \[Zelvarion-Reihe\]' de_DE.UTF-8 -o || failures=$((failures + 1))
  run_case "last pair over LANG" 'Quorvandelistrand \[Zelvarion sorozat\]' de_DE.UTF-8 -o -l de --lang hu_HU ||
    failures=$((failures + 1))
  run_case "no catalogue: English" 'Quorvandelistrand \[Zelvarion series\]' fr_FR.UTF-8 -o || failures=$((failures + 1))
  echo "$((4 - failures)) passed, $failures failed"
  exit $((failures > 0))
fi

export program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME/.config/Zelvarion"
printf 'LN=en\r\nOM=1\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"
unset XDG_CONFIG_HOME LC_ALL LC_MESSAGES LANGUAGE

# -noreset: Xvfb otherwise resets when its last client leaves, and a case
# that starts during that reset finds no display.
xvfb-run -a -n 110 -s '-screen 0 1024x768x24 -noreset' bash "$0" --inside-x
