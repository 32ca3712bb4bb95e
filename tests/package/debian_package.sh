#!/usr/bin/env bash
# The Debian package of a release build: made with cpack into a folder of its
# own (the build tree is only read), unpacked with dpkg -x into a throw-away
# root and checked there:
#   - its control fields (name, version, section, maintainer, descriptions,
#     dependencies computed from the program);
#   - its file list, the same as `cmake --install` of the build lays out under
#     /usr, with bin/vondrellex a link in it, and the files a user expects;
#   - the unpacked program: -v, --calc, and --lang hu finding its catalogue;
#   - the AppStream metadata (appstreamcli validate --no-net), its id against
#     the desktop entry (desktop-file-validate) and the icon;
#   - the manual page rendered without a warning, its table of modules
#     against the program;
#   - the bash completion: options, modules, symbols, series;
#   - lintian: no error and no warning.
# Usage: debian_package.sh BUILD_DIR VERSION APP_ID MAINTAINER
set -uo pipefail

build=$1 version=$2 app_id=$3 maintainer=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
unset LANG LANGUAGE LC_MESSAGES LC_NUMERIC DISPLAY WAYLAND_DISPLAY
passed=0 failed=0
ok() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
check() {  # name command...
  local name=$1
  shift
  if "$@"; then ok "$name"; else fail "$name"; fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

# --- the package
arch=$(dpkg --print-architecture)
deb=$work/cpack/vondrellex_${version}_$arch.deb
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" > "$work/cpack.log" 2>&1 || [ ! -f "$deb" ]; then
  cat "$work/cpack.log"
  fail "cpack makes vondrellex_${version}_$arch.deb"
  finish
fi
ok "cpack makes vondrellex_${version}_$arch.deb"

field() { dpkg-deb --field "$deb" "$1"; }
check "control: package, version, architecture, section, priority" \
  test "$(field Package) $(field Version) $(field Architecture) $(field Section) $(field Priority)" \
  = "vondrellex $version $arch electronics optional"
check "control: the maintainer of the build setting ($(field Maintainer))" test "$(field Maintainer)" = "$maintainer"
description=$(field Description)
check "control: a short description and a long one of several lines" \
  test -n "$(head -n 1 <<< "$description")" -a "$(wc -l <<< "$description")" -ge 5
depends=$(field Depends)
has_dependencies() {
  for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6; do
    [[ ", $depends," == *", $p ("* ]] || return 1
  done
}
check "control: dependencies with versions from the program ($depends)" has_dependencies

# --- the file list against the installation
root=$work/root
dpkg -x "$deb" "$root"
DESTDIR=$work/installed cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1 || cat "$work/install.log"
listing() { (cd "$1" && find . ! -type d -printf '%p %l\n' | sort); }
listing "$root" > "$work/package.list"
listing "$work/installed" > "$work/install.list"
if diff "$work/install.list" "$work/package.list" > "$work/list.diff"; then
  ok "the package holds exactly what cmake --install lays out under /usr ($(wc -l < "$work/package.list") files)"
else
  fail "the package and cmake --install differ (< install, > package):"
  cat "$work/list.diff"
fi
dpkg-deb --contents "$deb" > "$work/contents"
check "bin/vondrellex is in the package's list as the link ../lib/vondrellex/vondrellex" \
  grep -q ' \./usr/bin/vondrellex -> \.\./lib/vondrellex/vondrellex$' "$work/contents"
expected=(
  usr/lib/vondrellex/vondrellex
  usr/lib/vondrellex/figures/module_01.png usr/lib/vondrellex/figures/module_20.png
  usr/lib/vondrellex/help/en.html usr/lib/vondrellex/help/hu.html usr/lib/vondrellex/help/de.html
  usr/lib/vondrellex/languages/vondrellex.hu.po usr/lib/vondrellex/languages/vondrellex.de.mo
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/icons/hicolor/48x48/apps/vondrellex.png usr/share/icons/hicolor/scalable/apps/vondrellex.svg
  usr/share/man/man1/vondrellex.1.gz
  usr/share/bash-completion/completions/vondrellex
  usr/share/doc/vondrellex/copyright usr/share/doc/vondrellex/changelog.gz
)
missing=()
for f in "${expected[@]}"; do [ -s "$root/$f" ] || missing+=("$f"); done
check "the files a user expects are there${missing:+ (missing: ${missing[*]})}" test ${#missing[@]} -eq 0

# --- the unpacked program, a normal dynamically linked one, from another folder
program=$root/usr/bin/vondrellex
mkdir -p "$work/elsewhere" "$work/home"
run() { (cd "$work/elsewhere" && HOME=$work/home "$program" "$@"); }
check "the unpacked vondrellex -v" test "$(run -v)" = "Quorvandelistrand v$version"
out=$(run --calc 1 Uin=10 Uout=20dB Z=50 --json)
status=$?
check "the unpacked vondrellex --calc: a 20 dB T pad for 50 ohm (status $status)" \
  test $status -eq 0 -a "$(grep -c '"value": 40.90909090909091}' <<< "$out")" -eq 1
out=$(run --lang hu --calc 1 Uin=10 Uout=1 Z=50)
check "--lang hu finds the catalogue beside the unpacked program ($(head -n 1 <<< "$out"))" \
  test "$(head -n 1 <<< "$out")" = "T-tagú csillapító (01. modul)"

# --- AppStream metadata and desktop entry
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop=$root/usr/share/applications/$app_id.desktop
if appstreamcli validate --no-net "$metainfo" > "$work/appstream.log" 2>&1; then
  ok "appstreamcli validate --no-net passes"
else
  fail "appstreamcli validate --no-net:"
  cat "$work/appstream.log"
fi
grep -qF "<id>$app_id</id>" "$metainfo" && grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the metainfo's id and launchable are the desktop entry's name, $app_id" test $? -eq 0
if desktop-file-validate "$desktop" > "$work/desktop.log" 2>&1 && [ ! -s "$work/desktop.log" ]; then
  ok "desktop-file-validate passes"
else
  fail "desktop-file-validate:"
  cat "$work/desktop.log"
fi
grep -qx 'Exec=vondrellex' "$desktop" && grep -qx 'Icon=vondrellex' "$desktop" &&
  grep -qF '<icon type="stock">vondrellex</icon>' "$metainfo"
check "the desktop entry starts vondrellex and names the icon vondrellex, as the metainfo does" test $? -eq 0

# --- the manual page
manual=$root/usr/share/man/man1/vondrellex.1.gz
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 > "$work/manual.txt")
check "man --warnings -l renders the manual page without a word on standard error${warnings:+: $warnings}" \
  test -z "$warnings" -a -s "$work/manual.txt"
# Each module's row, "N  Name  Uin, Uout, Z", as the program names the module and its inputs.
for n in $(seq 1 20); do run --calc "$n" --json > "$work/module$n.json" 2>/dev/null; done
mapfile -t rows < <(python3 -c '
import json, sys
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        d = json.load(f)
    print(d["module"], d["name"], ", ".join(i["symbol"] for i in d["inputs"]), sep="\t")' "$work"/module{1..20}.json)
table_has_rows() {
  local row number name inputs
  [ ${#rows[@]} -eq 20 ] || return 1
  for row in "${rows[@]}"; do
    IFS=$'\t' read -r number name inputs <<< "$row"
    grep -qP "^ +$number +\Q$name\E +\Q$inputs\E\$" "$work/manual.txt" || { echo "     no row: $row"; return 1; }
  done
}
check "the manual page's table of modules has every module's name and inputs as the program has them" table_has_rows
# The headings of the options' paragraphs: "       --lang CODE, -l CODE".
grep -P '^ {7}-' "$work/manual.txt" > "$work/manual.options"
missing_option=
for option in -h --help -v --version -o --offline --lang -l --calc --tolerance --json --series --parts --spice --bom --pdf; do
  grep -qP "(^|[ ,])\Q$option\E([ ,]|$)" "$work/manual.options" || missing_option+=" $option"
done
check "the manual page describes every option${missing_option:+ (not:$missing_option)}" test -z "$missing_option"

# --- the bash completion, asked as bash asks it (words split at "=")
completion=$root/usr/share/bash-completion/completions/vondrellex
complete_line() {  # the words of a command line, the last one being completed
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _vondrellex vondrellex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' bash "$completion" "$@"
}
completes() {  # expected words...
  local expected=$1 got
  shift
  got=$(complete_line vondrellex "$@")
  check "completion of 'vondrellex $*': $expected" test "$got" = "$expected"
  [ "$got" = "$expected" ] || echo "     got: $got"
}
completes "--calc" --c
completes "--list" --li
completes "Shunt resistor for ammeter Shunt resistor from Cu wire" --calc sh
completes "1 10 11 12 13 14 15 16 17 18 19" --calc 1
completes "Ia= Iin=" --calc 15 I
completes "--bom --json --lang --parts --pdf --series --spice --target --tolerance -l Ia= Ra=" --calc module_15 Iin = 100 ""
completes "R1= R2=" --calc '"voltage divider"' R
completes "E12 E192" --calc 1 --series E1
completes "E96" --calc 1 --series = e9
completes "1 2" --calc 1 --parts ""
completes "de en hu" --lang ""
completes "--lang -l" -o ""
completes "--lang -l" --offline --lang hu ""
completes "--calc --lang -l" --lang hu ""
completes "" --calc 1 --lang = ""

# --- lintian
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1
status=$?
if [ $status -eq 0 ] && ! grep -qE '^[EW]: ' "$work/lintian.log"; then
  ok "lintian: no error, no warning"
else
  fail "lintian (status $status):"
  cat "$work/lintian.log"
fi

finish
