#!/usr/bin/env bash
# The real program picks its language at start-up: from "--lang"/"-l" (the
# last pair wins), else from LANG. Each case starts it under Xvfb and waits
# for a window with the caption in that language.
# Usage: language_title.sh PROGRAM
set -euo pipefail

# Second stage, inside the X server that the first stage started.
if [ "${1:-}" = "--inside-x" ]; then
  shift
  expected=$1 lang=$2
  shift 2
  LANG=$lang "$program" "$@" &
  pid=$!
  found=""
  # Up to 20 s for the window; polling ends as soon as it is there.
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "^$expected\$" >/dev/null 2>&1; then found=yes; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$found" ]
  exit
fi

export program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME/.config/Zelvarion"
printf 'LN=en\r\nOM=1\r\n' > "$HOME/.config/Zelvarion/vondrellex.cfg"
unset XDG_CONFIG_HOME LC_ALL LC_MESSAGES LANGUAGE

failures=0
check() {  # name expected-caption LANG arguments...
  local name=$1
  shift
  if xvfb-run -a -s '-screen 0 1024x768x24' bash "$0" --inside-x "$@"; then
    echo "ok   $name"
  else
    echo "FAIL $name: no window \"$1\""
    failures=$((failures + 1))
  fi
}
check "--lang hu" 'Quorvandelistrand \[Zelvarion sorozat\]' C.UTF-8 -o --lang hu
check "LANG=de_DE.UTF-8" 'Quorvandelistrand \[Zelvarion-Reihe\]' de_DE.UTF-8 -o
check "last pair over LANG" 'Quorvandelistrand \[Zelvarion sorozat\]' de_DE.UTF-8 -o -l de --lang hu_HU
check "no catalogue: English" 'Quorvandelistrand \[Zelvarion series\]' fr_FR.UTF-8 -o
exit $((failures > 0))
