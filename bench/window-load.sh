#!/usr/bin/env bash
# Times the real program's load of a generated 13200 × 10200 map (JPEG quality 90) from outside,
# against `djpeg -outfile /dev/null` on the same file, both as processes started by the same
# watcher (build/bench/gh_load_watch), in turn; prints each side's and the pairs' ratio's
# median, minimum and maximum. The program's side runs from the Return that confirms the map
# in the 戦闘マップ選択 dialog (sent by xdotool, whose start counts against the program) to the
# board's autosave naming the map, which it does once the picture is whole; a 64 × 64 map
# chosen the same way in the same rounds shows what the choice itself costs (the key, the
# dialog closing, the autosave written and made durable). Every timed Return comes 4 s after
# the path is typed, as a user's would: memory that lies free for some seconds can cost far
# more to use again than memory used again at once (on a virtual machine whose host takes it
# back), so the picture's memory is also made present by a plain process, 4 s after the last
# program ended: in 2 MB pages by one thread and then once more at once, in 4 KB pages, and in
# 2 MB pages by several threads. In the same rounds the board window's load is timed the
# same way in the program built with one such thread, the way before
# (build/bench/gh_board_one_supplier), and with the picture in 4 KB pages
# (build/bench/gh_board_small_pages); last, the program's loader inside one process, map after
# map (memory used again at once), against a decode that keeps nothing.
# Usage: bench/window-load.sh <build folder> [runs] [width height]
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 180 -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
build=$(cd "$2" && pwd)
runs=${3:-11}
width=${4:-13200}
height=${5:-10200}
program=$build/gearhold
examples=$(cd "$(dirname "$0")/../examples" && pwd)
out=$build/bench/window-load
watch=$build/bench/gh_load_watch
# shellcheck source=../tests/e2e/drive.sh
source "$(dirname "$0")/../tests/e2e/drive.sh"
map=$out/map-${width}x${height}.jpg
small=$out/map-64x64.jpg
"$build/bench/gh_map_bench" --write-map "$width" "$height" "$map" || fail "cannot write the map"
"$build/bench/gh_map_bench" --write-map 64 64 "$small" || fail "cannot write the small map"
djpeg=$(command -v djpeg) || fail "djpeg not found (Debian package libjpeg-turbo-progs)"

# One load of map $1 in a program started afresh in its own folder: the map button, the file
# dialog, the path typed, then the timed Return.
window_load() {
  rm -f "$folder"/autosave*.log "$folder"/*.record.txt
  start_program
  panel 11280 240
  local dialog
  dialog=$(window '戦闘マップ選択') || fail "no map dialog"
  focus "$dialog"
  keys ctrl+a
  xdotool type --delay 10 "$1"
  sleep 4
  "$watch" --until-autosave "$folder" "$(basename "$1")" -- xdotool key --delay 0 Return || fail "the map did not load"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}
plain_load() { "$watch" -- "$djpeg" -outfile /dev/null "$map"; }
bytes=$((width * height * 4))
populate() { sleep 4; "$build/bench/gh_map_bench" --populate "$bytes" "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
threads=$("$build/bench/gh_map_bench" --supply-threads)
several=$((threads > 1 ? threads : 4))
# The program with one supplying thread and with 4 KB pages, each in a program folder of its
# own beside the first.
variant() { # name program
  mkdir -p "$out/$1"
  cp "$2" "$out/$1/gearhold"
  cp "$examples/GHUD.txt" "$examples/map_hex.jpg" "$out/$1/"
}
variant one-supplier "$build/bench/gh_board_one_supplier"
variant small-pages "$build/bench/gh_board_small_pages"
one_load() { folder=$out/one-supplier window_load "$1"; }
small_pages_load() { folder=$out/small-pages window_load "$1"; }

plain_load >/dev/null # the file in the page cache for both
windows=() plains=() smalls=() memories=() again=() ratios=()
smallPages=() severalThreads=() smallPagesRatios=() severalRatios=()
ones=() oneRatios=() againstOne=() fours=() fourRatios=() againstFour=()
for i in $(seq 1 "$runs"); do
  # The program and its two variants, each first in turn, djpeg in the middle.
  case $((i % 3)) in
  1) w=$(window_load "$map"); p=$(plain_load); o=$(one_load "$map"); k=$(small_pages_load "$map") ;;
  2) o=$(one_load "$map"); k=$(small_pages_load "$map"); p=$(plain_load); w=$(window_load "$map") ;;
  0) k=$(small_pages_load "$map"); w=$(window_load "$map"); p=$(plain_load); o=$(one_load "$map") ;;
  esac
  smalls+=("$(window_load "$small")")
  m=$(populate)
  memories+=("$m")
  again+=("$("$build/bench/gh_map_bench" --populate "$bytes")")
  # The two other ways in turn, each against the round's 2 MB pages made present by one thread.
  if ((i % 2)); then
    s=$(populate small-pages); t=$(populate threads "$several")
  else
    t=$(populate threads "$several"); s=$(populate small-pages)
  fi
  smallPages+=("$s") severalThreads+=("$t")
  smallPagesRatios+=("$(ratio "$s" "$m")") severalRatios+=("$(ratio "$t" "$m")")
  windows+=("$w") plains+=("$p") ones+=("$o") fours+=("$k")
  ratios+=("$(ratio "$w" "$p")") oneRatios+=("$(ratio "$o" "$p")") againstOne+=("$(ratio "$w" "$o")")
  fourRatios+=("$(ratio "$k" "$p")") againstFour+=("$(ratio "$w" "$k")")
done
inside=$("$build/bench/gh_map_bench" --in-process "$map" "$runs")
spread() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {printf "%s (%s–%s)", v[int((NR+1)/2)], v[1], v[NR]}'; }
mb=$((bytes / 1000000))
echo "the board window's load of a ${width}x${height} map, from the dialog's Return to the autosave naming it: $(spread "${windows[@]}") ms"
echo "the same load in the program built with one supplying thread (gh_board_one_supplier): $(spread "${ones[@]}") ms, $(spread "${oneRatios[@]}")x djpeg's"
echo "the same load in the program built with the picture in 4 KB pages (gh_board_small_pages): $(spread "${fours[@]}") ms, $(spread "${fourRatios[@]}")x djpeg's"
echo "the same for a 64x64 map: $(spread "${smalls[@]}") ms"
echo "the picture's $mb MB made present in a plain process, 2 MB pages, one thread, 4 s after the last program: $(spread "${memories[@]}") ms, and at once after that: $(spread "${again[@]}") ms"
echo "the same $mb MB 4 s after the last in 4 KB pages, one thread: $(spread "${smallPages[@]}") ms, $(spread "${smallPagesRatios[@]}")x the time in 2 MB pages"
echo "the same $mb MB 4 s after the last in 2 MB pages, $several threads: $(spread "${severalThreads[@]}") ms, $(spread "${severalRatios[@]}")x one thread's time"
echo "djpeg -outfile /dev/null on the same file, as a process: $(spread "${plains[@]}") ms"
echo "window load with $threads supplying thread(s) in 2 MB pages: $(spread "${againstOne[@]}")x its time with one, $(spread "${againstFour[@]}")x its time in 4 KB pages, $runs rounds"
echo "window load: $(spread "${ratios[@]}")x djpeg's, $runs pairs; in one process, map after map, the loader against a decode that keeps nothing (gh_map_bench --in-process): $inside"
