#!/usr/bin/env bash
# Installs every Debian package that building, running and testing vondrellex
# needs. Safe to run again: it does nothing when all of them are there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-svg-dev
  xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core time
  gettext python3 qt6-translations-l10n
  hyperfine bc
  desktop-file-utils
  dpkg-dev lintian appstream scdoc man-db groff-base
  clang libclang-rt-14-dev
  ngspice poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
