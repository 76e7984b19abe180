#!/usr/bin/env bash
# Times the first paint of the program's board window against a minimal Qt Widgets program (a
# main window with forty buttons), each from its exec to its first pixels on the screen, by one
# outside watcher, in turn, in one X server; prints each side's and the pairs' ratio's median,
# minimum and maximum. The same minimal program with Japanese captions in the board's interface
# font is timed in the same rounds, so that the cost of that font shows apart; then, inside the
# process, how long building each window takes and how much of it is work.
# Usage: bench/first-paint.sh <build folder> [runs]
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
runs=${3:-21}
watch=$build/bench/gh_exec_watch
board=$build/gearhold
bare=$build/bench/gh_bare_window
"$watch" "$bare" >/dev/null 2>&1 && "$watch" "$board" >/dev/null 2>&1 # warm the caches
"$watch" "$bare" ja >/dev/null 2>&1
boards=() bares=() japanese=() ratios=() fontRatios=()
for i in $(seq 1 "$runs"); do
  # Each of the three goes first in turn.
  case $((i % 3)) in
  1) m=$("$watch" "$board" 2>/dev/null); b=$("$watch" "$bare" 2>/dev/null); j=$("$watch" "$bare" ja 2>/dev/null) ;;
  2) b=$("$watch" "$bare" 2>/dev/null); j=$("$watch" "$bare" ja 2>/dev/null); m=$("$watch" "$board" 2>/dev/null) ;;
  0) j=$("$watch" "$bare" ja 2>/dev/null); m=$("$watch" "$board" 2>/dev/null); b=$("$watch" "$bare" 2>/dev/null) ;;
  esac
  boards+=("$m") bares+=("$b") japanese+=("$j")
  ratios+=("$(awk -v m="$m" -v b="$b" 'BEGIN {printf "%.3f", m / b}')")
  fontRatios+=("$(awk -v m="$m" -v b="$j" 'BEGIN {printf "%.3f", m / b}')")
done
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%s (%s–%s)", v[int((NR+1)/2)], v[1], v[NR]}'; }
echo "board window (gearhold), from exec: $(spread "${boards[@]}") ms"
echo "minimal Qt Widgets program, forty buttons, from exec: $(spread "${bares[@]}") ms"
echo "the same with Japanese captions in the interface font, from exec: $(spread "${japanese[@]}") ms"
echo "first paint: $(spread "${ratios[@]}")x the minimal program's, $runs pairs"
echo "first paint: $(spread "${fontRatios[@]}")x the minimal program's in the interface font, $runs pairs"

# Inside the process: from the application object to the window built, in time and in the GUI
# thread's processor time (gh_first_paint's phases), the board window's against the bare one's.
phases=$build/bench/gh_first_paint
build_phase() { # board|bare: "<wall> <cpu>" of building the window
  "$phases" "$1" 2>&1 >/dev/null | awk '/ ms cpu  application$/ {w = $1; c = $3}
    / ms cpu  window built$/ {printf "%.1f %.1f\n", $1 - w, $3 - c}'
}
boardWall=() boardCpu=() bareWall=() bareCpu=()
for i in $(seq 1 "$runs"); do
  read -r w c < <(build_phase board); boardWall+=("$w") boardCpu+=("$c")
  read -r w c < <(build_phase bare); bareWall+=("$w") bareCpu+=("$c")
done
echo "building the board window: $(spread "${boardWall[@]}") ms, of it processor time $(spread "${boardCpu[@]}") ms"
echo "building the bare window: $(spread "${bareWall[@]}") ms, of it processor time $(spread "${bareCpu[@]}") ms"
