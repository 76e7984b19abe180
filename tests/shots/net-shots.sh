#!/usr/bin/env bash
# Takes the network play pictures of docs/ under Xvfb with openbox, with a scripted seat.
# Usage: tests/shots/net-shots.sh <build-folder> <out-folder>
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 251 -a -s '-screen 0 1600x1000x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
out=$3
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
"$build/tests/shots/gh_net_shots" "$out"
reduce_colours "net-*.png"
