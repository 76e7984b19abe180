#!/usr/bin/env bash
# Takes the panel and help pictures of docs/ under Xvfb with openbox: the maximised board
# window on a 1920 × 1080 and on a 1366 × 768 screen, and the key listing.
# Usage: tests/shots/panel-shots.sh <build-folder> <out-folder> [first-display-number]
# (each picture takes its own server: the given number and the next two)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
display=${3:-}
shot() { # screen picture-name
  local server=(-a)
  if [ -n "$display" ]; then
    server=(-n "$display")
    display=$((display + 1))
  fi
  xvfb-run "${server[@]}" -s "-screen 0 $1x24 -dpi 96" bash -c '
    set -euo pipefail
    out=$2
    source "$1/openbox.sh"
    "$3/tests/shots/gh_panel_shots" "$4" "$out" "$5"
    reduce_colours "$5.png"' _ "$here" "$out" "$build" "$here/../../examples/map_hex.jpg" "$2"
}
shot 1920x1080 panel-1920
shot 1366x768 panel-1366
shot 1920x1080 help-keys
