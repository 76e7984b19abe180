#!/usr/bin/env bash
# Takes the hex grid pictures of docs/ under Xvfb with openbox, on the example map.
# Usage: tests/shots/grid-shots.sh <build-folder> <out-folder>
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 140 -a -s '-screen 0 1600x1000x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
"$build/tests/shots/gh_grid_shots" "$here/../../examples" "$out"
reduce_colours "grid-*.png"
