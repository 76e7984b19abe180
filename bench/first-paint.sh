#!/usr/bin/env bash
# Times the first paint of the program's board window against a minimal Qt Widgets program
# that does the same text work (build/bench/gh_board_texts: the board window's menu bar and
# menu items, its panel's captions, its turn box, heat scale caption and 24 list entries, in
# the interface font, at the board window's size), each from its exec to its first pixels on
# the screen, by one outside watcher, in turn, in one X server; prints each side's and the
# pairs' ratio's median, minimum and maximum. In the same rounds, the older yardstick: a main
# window with forty buttons (gh_bare_window), and the same with Japanese captions in the
# interface font. Then, inside the process, how long building each window takes and how much
# of it is work.
# Usage: bench/first-paint.sh <build folder> [runs]
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
runs=${3:-21}
watch=$build/bench/gh_exec_watch
board=$build/gearhold
texts=$build/bench/gh_board_texts
bare=$build/bench/gh_bare_window
# Warms the caches.
for program in "$bare" "$board" "$texts"; do "$watch" "$program" >/dev/null 2>&1; done
"$watch" "$bare" ja >/dev/null 2>&1
boards=() sames=() bares=() japanese=() ratios=() bareRatios=() fontRatios=()
for i in $(seq 1 "$runs"); do
  # Each of the four goes first in turn.
  order=(m t b j m t b)
  for key in "${order[@]:$((i % 4)):4}"; do
    case $key in
    m) m=$("$watch" "$board" 2>/dev/null) ;;
    t) t=$("$watch" "$texts" 2>/dev/null) ;;
    b) b=$("$watch" "$bare" 2>/dev/null) ;;
    j) j=$("$watch" "$bare" ja 2>/dev/null) ;;
    esac
  done
  boards+=("$m") sames+=("$t") bares+=("$b") japanese+=("$j")
  ratios+=("$(awk -v m="$m" -v b="$t" 'BEGIN {printf "%.3f", m / b}')")
  bareRatios+=("$(awk -v m="$m" -v b="$b" 'BEGIN {printf "%.3f", m / b}')")
  fontRatios+=("$(awk -v m="$m" -v b="$j" 'BEGIN {printf "%.3f", m / b}')")
done
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%s (%s–%s)", v[int((NR+1)/2)], v[1], v[NR]}'; }
echo "board window (gearhold), from exec: $(spread "${boards[@]}") ms"
echo "minimal Qt Widgets program with the board window's texts in the interface font (gh_board_texts), from exec: $(spread "${sames[@]}") ms"
echo "minimal Qt Widgets program, forty buttons (gh_bare_window), from exec: $(spread "${bares[@]}") ms"
echo "the same with Japanese captions in the interface font (gh_bare_window ja), from exec: $(spread "${japanese[@]}") ms"
echo "first paint: $(spread "${ratios[@]}")x the program with the board window's texts, $runs pairs"
echo "first paint: $(spread "${bareRatios[@]}")x the forty-button program's, $(spread "${fontRatios[@]}")x that program's in the interface font, $runs pairs"

# Inside the process: from the application object to the window built, in time and in the GUI
# thread's processor time (gh_first_paint's phases), the board window's against the others'.
phases=$build/bench/gh_first_paint
build_phase() { # board|texts|bare: "<wall> <cpu>" of building the window
  "$phases" "$1" 2>&1 >/dev/null | awk '/ ms cpu  application$/ {w = $1; c = $3}
    / ms cpu  window built$/ {printf "%.1f %.1f\n", $1 - w, $3 - c}'
}
boardWall=() boardCpu=() textsWall=() textsCpu=() bareWall=() bareCpu=()
for i in $(seq 1 "$runs"); do
  read -r w c < <(build_phase board); boardWall+=("$w") boardCpu+=("$c")
  read -r w c < <(build_phase texts); textsWall+=("$w") textsCpu+=("$c")
  read -r w c < <(build_phase bare); bareWall+=("$w") bareCpu+=("$c")
done
echo "building the board window: $(spread "${boardWall[@]}") ms, of it processor time $(spread "${boardCpu[@]}") ms"
echo "building the window with the board window's texts: $(spread "${textsWall[@]}") ms, of it processor time $(spread "${textsCpu[@]}") ms"
echo "building the bare window: $(spread "${bareWall[@]}") ms, of it processor time $(spread "${bareCpu[@]}") ms"
