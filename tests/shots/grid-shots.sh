#!/usr/bin/env bash
# Takes the hex grid pictures of docs/ under Xvfb with openbox, on the example map and on a
# scan of it turned by half a degree (JPEG quality 85), made here with ImageMagick.
# Usage: tests/shots/grid-shots.sh <build-folder> <out-folder>; GH_SHOTS_DISPLAY picks the
# first X display number tried (140).
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n "${GH_SHOTS_DISPLAY:-140}" -a -s '-screen 0 1600x1000x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
convert "$here/../../examples/map_hex.jpg" -background '#808080' -rotate 0.5 -quality 85 "$work/map_turned.jpg"
"$build/tests/shots/gh_grid_shots" "$here/../../examples" "$out" "$work/map_turned.jpg"
reduce_colours "grid-*.png"
