#!/usr/bin/env bash
# Takes the pictures of every window kept in docs/: plays the end-to-end game
# (tests/e2e/run-game.sh, under Xvfb with openbox) with the built program and copies the
# screenshots it took on the way. Look at them before committing them. With --lang en the game
# is played in the English interface and its pictures go to docs/en/.
#   scripts/screenshots.sh [--lang ja|en] [build folder]     (default: ja, build)
set -euo pipefail
cd "$(dirname "$0")/.."
lang=ja
if [ "${1:-}" = --lang ]; then
  lang=${2:-}
  shift 2
fi
case $lang in
  ja) docs=docs ;;
  en) docs=docs/en ;;
  *)
    echo "usage: scripts/screenshots.sh [--lang ja|en] [build folder]" >&2
    exit 2
    ;;
esac
mkdir -p "$docs"
build=${1:-build}
# The game's folders show in the pictures (the file dialog, the folder list): a neutral place.
out=${GH_SHOTS_FOLDER:-/var/tmp/gearhold}
GH_GAME_LANG=$lang bash tests/e2e/run-game.sh "$build/gearhold" examples tests/e2e/expected.log "$out" >/dev/null
shots=$out/shots
# docs/<name>.png from the game's picture <shot>.png
while read -r name shot; do
  cp "$shots/$shot.png" "$docs/$name.png"
done <<'LIST'
board 01-board-start
menu 01-menu
folder-setting 02-folder-setting
file-dialog 03-map-dialog
board-map 05-pieces
rename 07-rename
regist 08-registration
damage 09-damage-missiles
message 16-save-done
show 13-data-view
LIST
# The heat scale with the turn counter, from the board after three turns and some heat.
convert "$shots/06-turns-heat.png" -gravity NorthEast -crop 200x330+0+290 +repage "$docs/heat-scale.png"
echo "$docs/ has the windows' pictures of this run; look at them before committing"
