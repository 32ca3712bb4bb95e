#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program as
# a user would, from another folder: the layout (program and data folders in
# lib/vondrellex/, a relative link in bin/, desktop entry, icons), the version
# option, and a real window under Xvfb that must speak the language asked for
# (its catalogue in lib/vondrellex/languages/), show its circuit picture, carry
# its icon and open the help page of its language, at the circuit on screen,
# from lib/vondrellex/.
# The picture check is made against a copy of the installation without
# figures/, which must show an empty picture panel.
# Usage: installed_program.sh BUILD_DIR APP_ID
set -uo pipefail

convert=/usr/bin/convert
self=$(readlink -f "$0")

# Number of distinct colours in a region WxH+X+Y of a PNG (1 = flat).
colours() { "$convert" "$1" -crop "$2" +repage -format '%k' info: 2>/dev/null || echo 0; }

# Second stage, inside the X server: start PROGRAM (a bare name found on PATH)
# with ARGUMENTS in the current folder, wait for the window with the CAPTION (a
# pattern), take a picture of it once it is drawn, read its icon property,
# press F1, and wait for the browser stand-in.
if [ "${1:-}" = "--inside-x" ]; then
  program=$2 shot=$3 opened=$4 caption=$5
  shift 5
  "$program" "$@" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
  if [ -z "$win" ]; then kill "$pid" 2>/dev/null; exit 1; fi
  # Drawn once the input grid (left, below the module list) has text in it.
  for _ in $(seq 100); do
    import -window "$win" "$shot" 2>/dev/null && [ "$(colours "$shot" 300x250+5+70)" -gt 2 ] && break
    sleep 0.1
  done
  # Drawn with its picture: wait a little longer for it, in case it comes later.
  for _ in $(seq 30); do
    [ "$(colours "$shot" 340x340+335+55)" -gt 2 ] && break
    sleep 0.1
    import -window "$win" "$shot" 2>/dev/null
  done
  xprop -id "$win" _NET_WM_ICON > "$shot.icon" 2>&1
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key F1
  for _ in $(seq 100); do [ -s "$opened" ] && break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 0
fi

build=$1 app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
passed=0 failed=0
ok() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
check() {  # name command...
  local name=$1
  shift
  if "$@"; then ok "$name"; else fail "$name"; fi
}

if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "0 passed, 1 failed"
  exit 1
fi
program=$prefix/lib/vondrellex/vondrellex

# --- layout
check "bin/vondrellex is the relative link ../lib/vondrellex/vondrellex" \
  test -L "$prefix/bin/vondrellex" -a "$(readlink "$prefix/bin/vondrellex")" = ../lib/vondrellex/vondrellex
check "the program is an executable file in lib/vondrellex/" test -f "$program" -a -x "$program" -a ! -L "$program"
missing=()
for n in $(seq -w 1 20); do [ -s "$prefix/lib/vondrellex/figures/module_$n.png" ] || missing+=("figures/module_$n.png"); done
for language in en hu de; do [ -s "$prefix/lib/vondrellex/help/$language.html" ] || missing+=("help/$language.html"); done
for language in hu de; do
  [ -s "$prefix/lib/vondrellex/languages/vondrellex.$language.po" ] || missing+=("languages/vondrellex.$language.po")
done
check "figures/, help/ and languages/ beside the program${missing:+ (missing: ${missing[*]})}" \
  test ${#missing[@]} -eq 0
desktop=$prefix/share/applications/$app_id.desktop
check "the desktop entry passes desktop-file-validate" desktop-file-validate "$desktop"
entry_has() { for line in "$@"; do grep -qxF "$line" "$desktop" || return 1; done; }
check "the desktop entry names the program, starts vondrellex and shows its icon" \
  entry_has Name=Quorvandelistrand Exec=vondrellex Icon=vondrellex Terminal=false
icons=()
for size in 16 32 48 256; do icons+=("$prefix/share/icons/hicolor/${size}x$size/apps/vondrellex.png"); done
icons+=("$prefix/share/icons/hicolor/scalable/apps/vondrellex.svg")
all_there() { for f in "$@"; do [ -s "$f" ] || return 1; done; }
check "the icon in share/icons/hicolor (PNG sizes and scalable SVG)" all_there "${icons[@]}"

# --- the version option from another folder, through the link on PATH
mkdir -p "$work/elsewhere"
out=$(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:$PATH" vondrellex -v)
check "vondrellex -v from another folder prints the version line" test "$out" = "Quorvandelistrand v0.1.1"

# --- the real window, off-line, from another folder
# A copy of the installation without its pictures, as the control of the picture check.
cp -a "$prefix" "$work/nofigures"
rm -rf "$work/nofigures/lib/vondrellex/figures"

export HOME=$work/home LANG=C.UTF-8 LC_ALL=C.UTF-8
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config/Zelvarion"
cat > "$work/browser.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" > "$work/opened.\$\$.tmp" && mv "$work/opened.\$\$.tmp" "$work/opened"
SCRIPT
chmod +x "$work/browser.sh"
# The German help page, off-line, and the browser stand-in that records what it was asked to open.
printf 'WB=%s\r\nLN=de\r\nOM=1\r\n' "$work/browser.sh" > "$HOME/.config/Zelvarion/vondrellex.cfg"

# Each start gets its own first display number to try, so that it never races
# the server of the start before, which may still be going away.
display=130
run_window() {  # prefix shot caption arguments...
  local folder=$1 shot=$2
  shift 2
  display=$((display + 10))
  (cd "$work/elsewhere" && rm -f "$work/opened" &&
    PATH="$folder/bin:$PATH" timeout 120 xvfb-run -a -n "$display" -s '-screen 0 1280x1024x24' \
      bash "$self" --inside-x vondrellex "$shot" "$work/opened" "$@")
}

if run_window "$prefix" "$work/installed.png" 'Quorvandelistrand \[Zelvarion sorozat\]' --lang hu; then
  ok "the installed program started with --lang hu speaks Hungarian"
  n=$(colours "$work/installed.png" 340x340+335+55)
  check "the installed program shows its circuit picture ($n colours in the picture panel)" test "$n" -gt 2
  check "the installed program's window carries its icon" grep -q 'Icon (' "$work/installed.png.icon"
  opened=$(cat "$work/opened" 2>/dev/null)
  # The window's language (hu) before the language code (de); the section of
  # the first module of the Hungarian list, the current divider (m13).
  check "F1 opens lib/vondrellex/help/hu.html at the circuit on screen (opened: ${opened:-nothing})" \
    test "$opened" = "file://$prefix/lib/vondrellex/help/hu.html#current-divider"
else
  fail "the installed program's window with the Hungarian caption did not appear"
fi

if run_window "$work/nofigures" "$work/nofigures.png" 'Quorvandelistrand \[Zelvarion series\]'; then
  n=$(colours "$work/nofigures.png" 340x340+335+55)
  check "without figures/ the picture panel is empty ($n colour)" test "$n" -eq 1
else
  fail "the window of the copy without figures did not appear"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
