#!/usr/bin/env bash
# A whole game through the real program in a real X server, driven only by the server's own
# input (xdotool's key and mouse events, numlockx for the Num Lock state): folder setting, the
# example map, three pieces placed and turned, three turns, heat, a rename, two registrations,
# a grouped missile attack, a wrecking hit, ammunition, a correction, the data view, a save;
# then every step undone back to the start board and redone again, each end saved; then
# Escape, a second start, the restore and a second save. The game's board logs (the redone one
# too) must equal the expected file byte for byte, the undone one the empty start board, the
# game's record its expected file, and the settings file its one line. Screenshots of the board
# and of every dialog on the way are kept in the output folder for a person to look at.
#
#   run-game.sh <program> <examples folder> <expected board log> <output folder>
# The expected record is the file expected.record.txt beside the expected board log
# (expected-en.record.txt for GH_GAME_LANG=en: the same game in the English interface, whose
# board logs and settings file must be the same bytes as the Japanese one's).
set -u
if [ "${1:-}" != "--inner" ]; then
  # Displays from 130 up are this test's own (from 135 the English game's, which runs beside
  # it): xvfb-run does not wait for its server to end, so the next X test could otherwise reach
  # the dying server of the one before on the same number.
  display=130
  [ "${GH_GAME_LANG:-}" = en ] && display=135
  exec xvfb-run -n "$display" -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
examples=$3
expected=$4
out=$5

# shellcheck source=drive.sh
source "$(dirname "$0")/drive.sh"

# ---------------------------------------------------------------------------------------
say "first start: the board window comes up"
start_program
board_shot 01-board-start

say "the first menu shows its items with their keys"
xdotool mousemove --window "$board" 30 $((menu_bar / 2)) click 1
sleep 0.4
menu=$(xdotool search --onlyvisible --class gearhold 2>/dev/null | while read -r id; do
  [ "$id" != "$board" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"; done | tail -n 1)
[ -n "$menu" ] || fail "the menu did not open"
import -window root -crop 260x190+0+0 +repage "$out/shots/01-menu.png" 2>/dev/null || fail "screenshot 01-menu"
xdotool mousemove --window "$board" 30 $((menu_bar / 2)) click 1   # closes it again
sleep 0.3

say "folder setting: the program folder becomes the working folder"
open_dialog 12600 2280 "$t_folder"
shot "$dialog" 02-folder-setting
click "$dialog" $((1440 + 547)) $((120 + 187))
wait_gone "$t_folder"
[ -f "$folder/GHCF.ini" ] || fail "no settings file after the folder setting"

say "map selection: the example map through the file dialog"
focus "$board"
panel 11280 240
file_dialog "$t_map" 03-map-dialog map_hex.jpg
sleep 0.5
board_shot 04-map

say "three pieces placed by clicks, markers by digits, Shift and the keypad"
focus "$board"
before=$(snapshot); board_click 3000 2250; wait_saved "$before" "placing piece 1"
before=$(snapshot); keys 2; wait_saved "$before" "digit 2"
before=$(snapshot); keys shift+3; wait_saved "$before" "Shift+3"
list_row 1
before=$(snapshot); board_click 4500 3750; wait_saved "$before" "placing piece 2"
numlockx on
before=$(snapshot); keys KP_Left; wait_saved "$before" "keypad 4, Num Lock on"
numlockx off
before=$(snapshot); keys KP_End; wait_saved "$before" "keypad 1, Num Lock off"
list_row 2
before=$(snapshot); board_click 6300 1800; wait_saved "$before" "placing piece 3"
numlockx on
before=$(snapshot); keys KP_Next; wait_saved "$before" "keypad 3, Num Lock on"
before=$(snapshot); keys shift+KP_Begin; wait_saved "$before" "Shift with keypad 5"
numlockx off
board_shot 05-pieces

say "three turns and the heat raised by keypad 7 on the map"
for t in 1 2 3; do
  before=$(snapshot); board_click $((12120 + 187)) $((3840 + 127)); wait_saved "$before" "turn $t"
done
board_click $((240 + 5870 + 187)) $((240 + 1370 + 187))   # piece 3's counter takes the keys again
numlockx on
keys KP_Home KP_Home KP_Home KP_Home KP_Home KP_Home   # heat is not kept: nothing to wait for
numlockx off
board_shot 06-turns-heat

say "rename piece 1: Hunter, blue, mark H"
list_row 0
open_dialog 11280 2280 "$t_rename"
rename=$dialog
click "$rename" 1000 480
xdotool type --delay 30 Hunter
click "$rename" $((720 + 247)) $((1320 + 127))        # 青
click "$rename" $((2640 + 300)) $((1680 + 135))
keys ctrl+a
xdotool type --delay 30 H
sleep 0.2
shot "$rename" 07-rename
end_dialog "$rename" $((1080 + 547)) $((2160 + 187)) "$t_rename" "the rename"

say "registration: GHX-30C to Hunter, GHX-70B to piece 2"
open_dialog 11280 2880 "$t_regist"
regist=$dialog
click "$regist" 3300 750           # the catalogue list opens
keys Down Down Return              # GHX-30C
click "$regist" $((5280 + 607)) $((1920 + 187))
click "$regist" 900 270            # the piece list opens
keys Down Return                   # piece 2
click "$regist" 3300 750
pick 9; keys Return                 # GHX-70B
click "$regist" $((5280 + 607)) $((1920 + 187))
click "$regist" $((5280 + 607)) $((2880 + 187))   # the summary of piece 2
shot "$regist" 08-registration
end_dialog "$regist" $((5280 + 607)) $((3360 + 187)) "$t_regist" "the registrations"

say "damage: a grouped missile attack over three presses, a wrecking hit, ammunition, a correction"
open_dialog 11280 3360 "$t_damage"
damage=$dialog
# The target list has the focus: Hunter is the first piece.
keys Home Tab                                        # cboWeapon
pick 13                                               # Long Range Missile 15
keys Tab; pick 1                                      # cboParts: 胴中央
click "$damage" 600 1095                              # txtDamage
keys ctrl+a
xdotool type --delay 30 12
click "$damage" $((3960 + 607)) $((600 + 187))
click "$damage" $((3960 + 607)) $((600 + 187))
click "$damage" $((3960 + 607)) $((600 + 187))
shot "$damage" 09-damage-missiles
# Piece 2, Auto Canon 20 to the head: the head is destroyed and the unit wrecked.
click "$damage" 2200 270
keys Down Return
click "$damage" 1100 750
pick 9; keys Return                                   # Auto Canon 20
click "$damage" 2850 750
keys Home Return                                      # 頭
click "$damage" $((3960 + 607)) $((600 + 187))
shot "$damage" 10-damage-wreck
# Hunter's first ammunition, twice.
click "$damage" 2200 270
keys Home Return
click "$damage" $((3960 + 607)) $((1680 + 187))
click "$damage" $((3960 + 607)) $((1680 + 187))
# One missile group went to the wrong place: five points back on the centre torso.
click "$damage" 2850 750
pick 1; keys Return                                   # 胴中央
click "$damage" 600 1095
keys ctrl+a
xdotool type --delay 30 5
click "$damage" $((3960 + 607)) $((1080 + 187))
answer_box "$t_correction" 11-correction-question Return
shot "$damage" 12-damage-done
end_dialog "$damage" $((3960 + 607)) $((3960 + 307)) "$t_damage" "the damage dialog"

say "data view of Hunter"
focus "$board"
list_row 0
panel 12600 2880
show=$(window "$t_show") || fail "no window '$t_show'"
shot "$show" 13-data-view
focus "$show"
keys Escape
wait_gone "$t_show"
board_shot 14-board-before-save

say "save the board log through the save dialog"
save_as game1 15-save-dialog 16-save-done

# Presses an undo or redo key until the autosave holds the board of `file` (30 s at most).
press_until() { # key file what
  for _ in $(seq 1 150); do
    cmp -s "$folder/autosave.log" "$2" && return 0
    xdotool key --delay 40 "$1" "$1" "$1" "$1"
    sleep 0.2
  done
  fail "the board never came to $3"
}

say "every step undone back to the start board, saved, then redone again and saved"
focus "$board"
printf 'NO_MAP_FILE,0\r\n' >"$out/expected-start.log"
press_until ctrl+z "$out/expected-start.log" "the start board by Ctrl+Z"
board_shot 16a-undone-to-start
save_as undone 16b-undone-save 16c-undone-save-done
cp "$folder/game1.log" "$out/game1-as-saved.log"
focus "$board"
press_until ctrl+y "$out/game1-as-saved.log" "the saved game by Ctrl+Y"
board_shot 16d-redone
save_as redone 16e-redone-save 16f-redone-save-done

say "Escape ends the program"
end_with_escape "the first time"

say "second start, restore, second save"
start_program
board_shot 17-second-start
panel 12600 720
file_dialog "$t_restore" 18-restore-dialog game1.log
sleep 0.8
board_shot 19-restored
save_as game2 20-second-save 21-second-save-done
end_with_escape "the second time"

say "what the program wrote"
LC_ALL=C sed "s|@FOLDER@|$folder|g" "$expected" >"$out/expected.log"
ok=1
for log in game1.log game2.log redone.log; do
  if ! cmp "$out/expected.log" "$folder/$log"; then
    echo "$log differs from the expected board log:" >&2
    diff <(iconv -f CP932 -t UTF-8 "$out/expected.log") <(iconv -f CP932 -t UTF-8 "$folder/$log") >&2
    ok=0
  fi
done
cmp "$out/expected-start.log" "$folder/undone.log" || { echo "undone.log is not the start board" >&2; ok=0; }
# The record is prose in the interface's language: expected.record.txt, expected-en.record.txt.
expected_record="$(dirname "$expected")/expected.record.txt"
[ "$game_lang" = ja ] || expected_record="$(dirname "$expected")/expected-$game_lang.record.txt"
if ! cmp "$expected_record" "$folder/game1.record.txt"; then
  echo "game1.record.txt differs from the expected record:" >&2
  diff <(iconv -f CP932 -t UTF-8 "$expected_record") \
    <(iconv -f CP932 -t UTF-8 "$folder/game1.record.txt") >&2
  ok=0
fi
printf '%s/\r\n' "$folder" >"$out/expected-GHCF.ini"
cmp "$out/expected-GHCF.ini" "$folder/GHCF.ini" || { echo "GHCF.ini is not the program folder's line" >&2; ok=0; }
[ "$ok" = 1 ] || exit 1
echo "a whole game went through the real windows; screenshots in $out/shots"
