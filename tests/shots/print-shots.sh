#!/usr/bin/env bash
# Takes the record-sheet and board-picture pictures of docs/ under Xvfb with openbox, and turns
# the second page of the sheets' PDF (the wrecked piece) into docs/record-sheet.png; the
# largest map's picture is made too, for its progress dialog; the game's record's first page
# becomes docs/game-record.png.
# Usage: tests/shots/print-shots.sh <build-folder> <out-folder>
set -euo pipefail
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 201 -a -s '-screen 0 1600x1200x24 -dpi 96' "$0" --inner "$@"
fi
build=$2
out=$3
# shellcheck source=openbox.sh
source "$(dirname "$0")/openbox.sh"
"$build/tools/makemap" "$work/map-13200x10200.jpg" 13200 10200
"$build/tests/shots/gh_print_shots" "$(dirname "$0")/../../examples" "$out" "$work/map-13200x10200.jpg"
pdftoppm -png -r 90 -f 2 -l 2 -singlefile "$out/record-sheets.pdf" "$out/record-sheet"
pdftoppm -png -r 90 -f 1 -l 1 -singlefile "$out/game-record.pdf" "$out/game-record"
rm -f "$out/record-sheets.pdf" "$out/game-record.pdf" "$out/board-picture.jpg"
reduce_colours "record-sheet*.png"
reduce_colours "game-record.png"
reduce_colours "board-picture-*.png"
reduce_colours "data-view-sheet-buttons.png"
