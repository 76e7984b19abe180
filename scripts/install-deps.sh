#!/usr/bin/env bash
# Brings everything the build, the tests and the program need onto a Debian 12 machine; with
# --program only what building and running the program takes (scripts/run.sh).
# Safe to run again: it installs only what is missing.
#   scripts/install-deps.sh [--program]
set -euo pipefail

# The program: its compiler and build tools, Qt, the picture and font libraries it links, the
# Japanese font its windows use (and the Latin one its printed pages take letters and digits
# from), the translation of Qt's own buttons, Qt's translation tools (lupdate, lrelease) that
# make the English interface, the desktop's secret store where a room's password is kept and
# the client library of the rooms' server. Qt's print support is part of qt6-base-dev.
program=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools
  libgl1-mesa-dev libfontconfig-dev libxcb1-dev
  libjpeg62-turbo-dev libpng-dev
  qtkeychain-qt6-dev libnats-dev
  fonts-noto-cjk fonts-dejavu-core
)
# The rest: the tests and benchmarks (libjpeg-turbo's own interface and tools to compare with,
# the X server and tools that drive the real program, the NATS server the network tests and the
# example server configurations run on, with htpasswd for their bcrypt passwords and openssl for
# the certificates of the TLS test), the package checks, clang with its sanitizer and libFuzzer
# runtimes, llvm-symbolizer for readable reports, clang-format, and poppler's tools that read
# printed PDFs back.
rest=(
  nats-server openssl
  libturbojpeg0-dev
  libbenchmark-dev libjpeg-turbo-progs libx11-dev libxdamage-dev
  xvfb xauth xdotool x11-apps x11-utils numlockx imagemagick openbox
  apache2-utils
  dpkg-dev desktop-file-utils lintian
  clang libclang-rt-14-dev llvm clang-format
  poppler-utils
)

case ${1:-} in
  '') packages=("${program[@]}" "${rest[@]}") ;;
  --program) packages=("${program[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--program]" >&2
    exit 2
    ;;
esac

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
