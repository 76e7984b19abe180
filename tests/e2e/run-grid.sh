#!/usr/bin/env bash
# The example map with its hex grid through the real program in a real X server: the map
# chosen in the file dialog, a piece placed by a click near a hex's edge (it must sit on the
# hex's centre), its facing turned, then moved four hexes by a click near another hex's edge,
# and the range line shown with Shift held. The board log saved then must equal the expected
# file byte for byte, and its record must name both hexes and the range.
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
[ "$ok" = 1 ] || exit 1
echo "the grid game went through the real windows; screenshots in $out/shots"
