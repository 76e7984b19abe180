#!/usr/bin/env bash
# Brings everything the build, the tests and the program need onto a Debian 12 machine.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n qt6-l10n-tools
  libgl1-mesa-dev libfontconfig-dev libxcb1-dev
  libturbojpeg0-dev libjpeg62-turbo-dev libpng-dev
  libbenchmark-dev libjpeg-turbo-progs libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-apps x11-utils numlockx imagemagick openbox
  dpkg-dev desktop-file-utils lintian
  fonts-noto-cjk
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
