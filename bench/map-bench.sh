#!/usr/bin/env bash
# Runs the map benchmark under an X server, so that the scroll steps include the flush to the
# screen; prints its figures.
# Usage: bench/map-bench.sh <path of gh_map_bench> [--quick]
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
QT_QPA_PLATFORM=xcb exec "$2" "${@:3}"
