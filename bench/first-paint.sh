#!/usr/bin/env bash
# Times the first paint of the board window against a bare window with forty buttons,
# in turn, in one X server; prints both medians and their ratio.
# Usage: bench/first-paint.sh <path of gh_first_paint> [runs]
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
runs=${3:-11}
"$program" bare >/dev/null && "$program" board >/dev/null   # warm the caches
bare=() board=()
for _ in $(seq 1 "$runs"); do
  bare+=("$("$program" bare)")
  board+=("$("$program" board)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
b=$(median "${bare[@]}")
m=$(median "${board[@]}")
echo "bare window: ${bare[*]} ms (median $b)"
echo "board window: ${board[*]} ms (median $m)"
awk -v m="$m" -v b="$b" 'BEGIN {printf "first paint: board %.1f ms, bare %.1f ms, ratio %.2fx\n", m, b, m / b}'
