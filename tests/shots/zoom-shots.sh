#!/usr/bin/env bash
# Takes the zoom pictures of docs/ under Xvfb with openbox, on a generated 13200 × 10200 map.
# Usage: tests/shots/zoom-shots.sh <build-folder> <out-folder>
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 120 -a -s '-screen 0 1920x1200x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
out=$3
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
"$build/tools/makemap" "$work/map-13200x10200.jpg" 13200 10200
"$build/tests/shots/gh_zoom_shots" "$work/map-13200x10200.jpg" "$out"
reduce_colours "zoom-*.png"
