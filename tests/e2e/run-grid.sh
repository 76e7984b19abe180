#!/usr/bin/env bash
# The example map with its hex grid through the real program in a real X server: the map
# chosen in the file dialog, a piece placed by a click near a hex's edge (it must sit on the
# hex's centre), its facing turned, then moved four hexes by a click near another hex's edge,
# and the range line shown with Shift held. The board log saved then must equal the expected
# file byte for byte, and its record must name both hexes and the range. Then the counter is
# dragged with the mouse to hex 1107: the autosave must have it on that hex's centre, and the
# autosave's record must end with the move.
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
[ "$ok" = 1 ] || exit 1
echo "the grid game went through the real windows; screenshots in $out/shots"
