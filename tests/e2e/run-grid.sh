#!/usr/bin/env bash
# The example map with its hex grid through the real program in a real X server: the map
# chosen in the file dialog, a piece placed by a click near a hex's edge (it must sit on the
# hex's centre), its facing turned, then moved four hexes by a click near another hex's edge,
# and the range line shown with Shift held. The board log saved then must equal the expected
# file byte for byte, and its record must name both hexes and the range. Then the counter is
# dragged with the mouse to hex 1107: the autosave must have it on that hex's centre, and the
# autosave's record must end with the move.
# Then the same map as a scan turned by half a degree (made here with ImageMagick, JPEG
# quality 85), without a grid file: the grid is set in the grid dialog by three clicked hex
# centres and their numbers, a counter is placed and dragged, and the autosave must have it on
# the centre of the turned hex, its record naming both hexes.
#
#   run-grid.sh <program> <examples folder> <expected board log> <output folder>
# The expected record is the file expected-grid.record.txt beside the expected board log.
set -u
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 150 -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
examples=$3
expected=$4
out=$5

# shellcheck source=drive.sh
source "$(dirname "$0")/drive.sh"
cp "$examples/map_hex.jpg.grid" "$folder/"

# ---------------------------------------------------------------------------------------
say "start and the example map, its grid beside it"
start_program
focus "$board"
panel 11280 240
file_dialog '戦闘マップ選択' grid-01-map-dialog map_hex.jpg
sleep 0.5

# The map picture's top-left corner is at (240, 240) twips of the client area; hex 0805's
# centre is at pixel (269⅓, 221⅓) of the picture, 0809's at (269⅓, 376).
say "piece 1 placed by a click near the top side of hex 0805, facing to the upper right"
list_row 0
before=$(snapshot); board_click $((240 + 270 * 15)) $((240 + 204 * 15)); wait_saved "$before" "placing piece 1"
before=$(snapshot); keys 2; wait_saved "$before" "digit 2"
board_shot grid-02-placed

say "moved by a click near the lower left side of hex 0809"
before=$(snapshot); board_click $((240 + 258 * 15)) $((240 + 385 * 15)); wait_saved "$before" "moving piece 1"

say "Shift held over hex 1212 shows the range line"
xdotool mousemove --window "$board" $((16 + 397)) $((16 + 492 + menu_bar)) keydown shift
sleep 0.2
xdotool mousemove --window "$board" $((16 + 398)) $((16 + 493 + menu_bar))
sleep 0.5
board_shot grid-03-range
xdotool keyup shift
sleep 0.2

say "save the board log"
save_as grid1 grid-04-save-dialog grid-05-save-done

# Hex 1107's centre is at pixel (365⅓, 279⅓) of the picture. The press is on the counter in
# 0809, the first move goes past the drag distance, and the release lands near 1107's edge.
say "piece 1 dragged from hex 0809 to hex 1107"
focus "$board"
before=$(snapshot)
xdotool mousemove --window "$board" $((16 + 269)) $((16 + 376 + menu_bar)) mousedown 1
sleep 0.2
xdotool mousemove --window "$board" $((16 + 289)) $((16 + 370 + menu_bar))
sleep 0.2
xdotool mousemove --window "$board" $((16 + 372)) $((16 + 286 + menu_bar))
sleep 0.4
board_shot grid-06-drag
[ "$(snapshot)" = "$before" ] || fail "the board changed before the drag was let go"
xdotool mouseup 1
wait_saved "$before" "the drag"
end_with_escape "after the grid game"

say "what the program wrote"
LC_ALL=C sed "s|@FOLDER@|$folder|g" "$expected" >"$out/expected.log"
ok=1
if ! cmp "$out/expected.log" "$folder/grid1.log"; then
  diff <(iconv -f CP932 -t UTF-8 "$out/expected.log") <(iconv -f CP932 -t UTF-8 "$folder/grid1.log") >&2
  ok=0
fi
if ! cmp "$(dirname "$expected")/expected-grid.record.txt" "$folder/grid1.record.txt"; then
  diff <(iconv -f CP932 -t UTF-8 "$(dirname "$expected")/expected-grid.record.txt") \
    <(iconv -f CP932 -t UTF-8 "$folder/grid1.record.txt") >&2
  ok=0
fi
# After the drag: the counter and its markers gathered on 1107's centre, (5480, 4190) twips.
if ! LC_ALL=C grep -q '^0,4000,5290,4000,5290,4000,5290,' "$folder/autosave.log"; then
  echo "the autosave does not have piece 1 on hex 1107:" >&2
  LC_ALL=C sed -n 2p "$folder/autosave.log" | cut -c1-60 >&2
  ok=0
fi
last=$(iconv -f CP932 -t UTF-8 "$folder/autosave.record.txt" | tail -n 1 | tr -d "\r")
if [ "$last" != "Start 未設定1を0809から1107へ（4ヘクス）" ]; then
  echo "the autosave's record ends with: $last" >&2
  ok=0
fi

# ---------------------------------------------------------------------------------------
# The turned scan: every point of the map turned 0.5° clockwise about its middle, on a
# canvas grown to hold it.
say "a scan of the example map turned by 0.5°, its grid set by three clicked hexes"
convert "$folder/map_hex.jpg" -background '#808080' -rotate 0.5 -quality 85 "$folder/map_turned.jpg" ||
  fail "no turned scan"
read -r turned_w turned_h < <(identify -format '%w %h' "$folder/map_turned.jpg")
# The picture pixel of a hex's printed centre on the turned scan (the example grid: 0101 at
# (45⅓, 47⅓), columns 32 apart, rows 38⅔, even columns half a row lower).
turned() { # column row
  awk -v c="$1" -v r="$2" -v w="$turned_w" -v h="$turned_h" 'BEGIN {
    t = 0.5 * atan2(0, -1) / 180
    x = 45.3333333333 + (c - 1) * 32 - 1056; y = 47.3333333333 + (r - 1) * 38.6666666667 + (c % 2 ? 0 : 19.3333333333) - 816
    printf "%.3f %.3f\n", w / 2 + x * cos(t) - y * sin(t), h / 2 + x * sin(t) + y * cos(t) }'
}
# A click or a press on the map at a picture pixel: the map's top-left corner is 16 pixels
# into the client area, which starts below the menu bar.
map_at() { # column row [dx dy]: window pixels
  turned "$1" "$2" | awk -v dx="${3:-0}" -v dy="${4:-0}" -v m="$menu_bar" '{ printf "%d %d\n", 16 + $1 + dx + 0.5, 16 + m + $2 + dy + 0.5 }'
}

start_program
focus "$board"
panel 11280 240
file_dialog '戦闘マップ選択' grid-07-turned-map map_turned.jpg
sleep 0.5
focus "$board"
keys ctrl+g
grid_dialog=$(window 'グリッド設定') || fail "no grid dialog on Ctrl+G"
xdotool windowmove "$grid_dialog" 730 0
sleep 0.3
# Each hex clicked a pixel or so off its printed centre, the clicks going to the dialog's
# rows in turn; back in the dialog, its number goes into the row's field.
for hex in "3 2 1 -1 0302" "20 3 -1 1 2003" "3 14 1 0 0314"; do
  read -r c r dx dy number <<<"$hex"
  read -r x y < <(map_at "$c" "$r" "$dx" "$dy")
  xdotool mousemove --window "$board" "$x" "$y" click 1
  sleep 0.3
  focus "$grid_dialog"
  xdotool type --delay 30 "$number"
  sleep 0.2
done
shot "$grid_dialog" grid-08-grid-dialog
board_shot grid-09-marked
# Enter in the number's field saves the grid.
focus "$grid_dialog"
keys Return
wait_gone 'グリッド設定'
[ -f "$folder/map_turned.jpg.grid" ] || fail "the turned scan's grid was not saved"
# Three clicks at whole pixels, a pixel off: the turn found to a few tenths of a degree.
LC_ALL=C grep -q '^angle=0\.[3-6]' "$folder/map_turned.jpg.grid" ||
  fail "the grid's turn is not about half a degree: $(tr -d '\r' <"$folder/map_turned.jpg.grid" | paste -sd ' ')"

say "piece 1 placed near the edge of the turned hex 0809 and dragged to 1107"
focus "$board"
list_row 0
read -r x y < <(map_at 8 9 -6 10)
before=$(snapshot); xdotool mousemove --window "$board" "$x" "$y" click 1; sleep 0.15
wait_saved "$before" "placing piece 1 on the turned scan"
read -r x y < <(map_at 8 9)
read -r x2 y2 < <(map_at 11 7 8 -9)
before=$(snapshot)
xdotool mousemove --window "$board" "$x" "$y" mousedown 1
sleep 0.2
xdotool mousemove --window "$board" $((x + 20)) $((y - 6))
sleep 0.2
xdotool mousemove --window "$board" "$x2" "$y2"
sleep 0.4
board_shot grid-10-turned-drag
[ "$(snapshot)" = "$before" ] || fail "the board changed before the drag on the turned scan was let go"
xdotool mouseup 1
wait_saved "$before" "the drag on the turned scan"
end_with_escape "after the turned scan"

# The counter on the centre of 1107 by the saved grid (its corner 190 twips up and left), and
# that centre within a tenth of a hex (3.9 pixels) of the printed one.
read -r want_left want_top < <(tr -d '\r' <"$folder/map_turned.jpg.grid" | awk -F'[=,]' '
  $1 == "hex" { rc = substr($2, 1, 2) + 0; rr = substr($2, 3, 2) + 0 }
  $1 == "centre" { cx = $2; cy = $3 } $1 == "pitch" { pc = $2; pr = $3 } $1 == "angle" { a = $2 }
  END {
    t = a * atan2(0, -1) / 180
    u = 11 - rc; v = (7 + 0) - (rr + (rc % 2 ? 0 : 0.5))
    x = cx + u * pc * cos(t) - v * pr * sin(t); y = cy + u * pc * sin(t) + v * pr * cos(t)
    printf "%d %d\n", int(x * 15 + 0.5) - 190, int(y * 15 + 0.5) - 190 }')
read -r printed_x printed_y < <(turned 11 7)
fields=$(LC_ALL=C sed -n 2p "$folder/autosave.log" | cut -d, -f1-7)
if ! awk -F, -v l="$want_left" -v t="$want_top" -v px="$printed_x" -v py="$printed_y" '
    function abs(v) { return v < 0 ? -v : v }
    $1 == 0 && abs($3 - l) <= 1 && abs($2 - t) <= 1 && $4 == $2 && $6 == $2 && $5 == $3 && $7 == $3 &&
    abs(($3 + 190) / 15 - px) <= 3.9 && abs(($2 + 190) / 15 - py) <= 3.9 { ok = 1 } END { exit !ok }' <<<"$fields"; then
  echo "the autosave does not have piece 1 on the turned hex 1107 (corner $want_left, $want_top twips;" \
    "printed centre $printed_x, $printed_y px): $fields" >&2
  ok=0
fi
record=$(iconv -f CP932 -t UTF-8 "$folder/autosave.record.txt" | tail -n 2 | tr -d "\r" | paste -sd '|')
if [ "$record" != "Start 未設定1を0809に配置|Start 未設定1を0809から1107へ（4ヘクス）" ]; then
  echo "the turned scan's record ends with: $record" >&2
  ok=0
fi
[ "$ok" = 1 ] || exit 1
echo "the grid game went through the real windows; screenshots in $out/shots"
