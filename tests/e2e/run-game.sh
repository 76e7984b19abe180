#!/usr/bin/env bash
# A whole game through the real program in a real X server, driven only by the server's own
# input (xdotool's key and mouse events, numlockx for the Num Lock state): folder setting, the
# example map, three pieces placed and turned, three turns, heat, a rename, two registrations,
# a grouped missile attack, a wrecking hit, ammunition, a correction, the data view, a save;
# then Escape, a second start, the restore and a second save. Both board logs must equal the
# expected file byte for byte, and the settings file its one line. Screenshots of the board
# and of every dialog on the way are kept in the output folder for a person to look at.
#
#   run-game.sh <program> <examples folder> <expected board log> <output folder>
set -u
if [ "${1:-}" != "--inner" ]; then
  # Displays from 130 up are this test's own: xvfb-run does not wait for its server to end, so
  # the next X test could otherwise reach the dying server of the one before on the same number.
  exec xvfb-run -n 130 -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
examples=$3
expected=$4
out=$5

rm -rf "$out"
mkdir -p "$out/shots" "$out/home"
out=$(cd "$out" && pwd)
folder="$out/game"
mkdir -p "$folder"
cp "$program" "$folder/gearhold"
cp "$examples/GHUD.txt" "$examples/map_hex.jpg" "$folder/"
# A home of its own: the file dialog keeps its history there, and nothing of the tester's shows.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
export XDG_RUNTIME_DIR="$out/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8
# Under a window manager, as on a desktop: the windows get their frames, placement and focus
# from it (scripts/install-deps.sh brings openbox).
command -v openbox >/dev/null || { echo "openbox is not installed" >&2; exit 1; }
# A window mapped while openbox is still starting stays unmapped: wait until it runs its
# startup command.
openbox --sm-disable --startup "touch $out/openbox.ready" >/dev/null 2>&1 &
for _ in $(seq 1 100); do [ -f "$out/openbox.ready" ] && break; sleep 0.05; done
[ -f "$out/openbox.ready" ] || { echo "openbox did not start" >&2; exit 1; }

board_title='Gearhold Ver\.1\.21β'   # every window is looked for by its whole name
step=0
pid=

fail() {
  echo "FAILED at step $step: $*" >&2
  import -window root "$out/shots/failure.png" 2>/dev/null
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
say() { step=$((step + 1)); echo "[$step] $*"; }

# The visible window whose name matches, once it is there (10 s at most).
wait_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1$" 2>/dev/null | tail -n 1)
    if [ -n "$id" ]; then
      sleep 0.2   # mapped is not yet painted
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^$1$" >/dev/null 2>&1 || { sleep 0.1; return 0; }
    sleep 0.1
  done
  fail "window '$1' did not close"
}
window() { wait_window "$1" || { echo "no window '$1'" >&2; return 1; }; }

# Every board change is kept in autosave.log at once: waiting for it to change tells that the
# program has taken the input before the next one is sent.
snapshot() { cksum <"$folder/autosave.log" 2>/dev/null || echo none; }
wait_saved() {
  local before=$1
  for _ in $(seq 1 100); do
    [ "$(snapshot)" != "$before" ] && return 0
    sleep 0.05
  done
  fail "the board did not change after: $2"
}

# Clicks at a point given in twips (15 to a pixel at 96 DPI) of a window's client area;
# the board window's client area starts below its menu bar.
menu_bar=0
click() { # window x y [offset]
  xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15 + ${4:-0})) click 1
  sleep 0.15
}
board_click() { click "$board" "$1" "$2" "$menu_bar"; }
# A button of the board's panel: left and top in twips, 1215 × 375.
panel() { board_click $(($1 + 607)) $(($2 + 187)); }
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.1; }
# Taken from the screen with the window manager's frame, so that an open drop-down or
# completion list shows as the user sees it.
shot() {
  local area top=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  # The window manager's frame: the window's ancestor just below the root.
  for _ in 1 2 3 4; do
    parent=$(xwininfo -children -id "$top" | awk '/Parent window id:/ {print $4}')
    [ -z "$parent" ] || [ "$parent" = "$root" ] && break
    top=$parent
  done
  area=$(xwininfo -id "$top" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                 /Width:/ {w = $2} /Height:/ {h = $2} END {printf "%dx%d+%d+%d", w, h, x, y}')
  import -window root -crop "$area" +repage "$out/shots/$2.png" 2>/dev/null || fail "screenshot $2"
}
board_shot() { shot "$board" "$1"; }
keys() { xdotool key --delay 40 "$@"; sleep 0.15; }

start_program() {
  (cd "$folder" && exec ./gearhold) >>"$out/program.log" 2>&1 &
  pid=$!
  board=$(window "$board_title") || fail "no board window"
  local height
  height=$(xwininfo -id "$board" | awk '/Height:/ {print $2}')
  menu_bar=$((height - 640))   # the client area is 9600 twips high
  focus "$board"
}

# Piece n (from 0) chosen in the piece list: a click on its first entry gives it the keys,
# which then move its selection whatever the height of an entry.
list_row() {
  board_click $((11280 + 450)) $((4440 + 135))
  pick "$1"
}

# The message box that a step raises: its window, its picture, then its default button.
answer_box() { # title shot-name [key]
  local id
  id=$(window "$1") || fail "no window $1"
  shot "$id" "$2"
  focus "$id"
  keys "${3:-Return}"
  wait_gone "$1"
}

# A file dialog: type the name into its file-name box and confirm.
file_dialog() { # title shot-name name
  local id
  id=$(window "$1") || fail "no window $1"
  focus "$id"
  keys ctrl+a
  xdotool type --delay 30 "$3"
  sleep 0.2
  shot "$id" "$2"
  keys Return
  wait_gone "$1"
}

# Opens a dialog with a panel button of the board and gives it the keys; its window in $dialog.
open_dialog() { # left top title
  focus "$board"
  panel "$1" "$2"
  dialog=$(window "$3") || fail "no window $3"
  focus "$dialog"
}

# Entry n (from 0) of the list that has the focus, by the keyboard.
pick() {
  local presses=(Home)
  for ((n = 0; n < $1; n++)); do presses+=(Down); done
  keys "${presses[@]}"
}

# Escape in the board window ends the program, which must end cleanly and at once: within
# 0.2 s of its window going, so that a quick restart never overlaps the old run.
end_with_escape() { # when
  local gone ended
  focus "$board"
  keys Escape
  for _ in $(seq 1 500); do
    xdotool search --onlyvisible --name "^$board_title$" >/dev/null 2>&1 || break
    sleep 0.01
  done
  gone=$(date +%s%N)
  for _ in $(seq 1 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  ended=$(date +%s%N)
  kill -0 "$pid" 2>/dev/null && fail "the program did not end on Escape $1"
  echo "the program ended $(((ended - gone) / 1000000)) ms after its window went"
  # A sanitized build checks for leaks on its way out, which takes its time.
  [ $((ended - gone)) -le $((${GH_EXIT_LIMIT_MS:-200} * 1000000)) ] ||
    fail "the program lived on $(((ended - gone) / 1000000)) ms after its window went $1"
  wait "$pid" || fail "the program ended with status $? $1 (see program.log)"
  pid=
}

# The board saved through the save dialog under a name, and the save's report answered.
save_as() { # name dialog-shot report-shot
  focus "$board"
  panel 11280 720
  file_dialog '盤面ログファイル保存' "$2" "$1"
  answer_box 'ログファイル保存完了' "$3"
  [ -f "$folder/$1.log" ] || fail "$1.log was not written"
}

# Ends a dialog with one of its buttons; the board keeps what it changed at once.
end_dialog() { # window x y title what
  local before
  before=$(snapshot)
  click "$1" "$2" "$3"
  wait_gone "$4"
  wait_saved "$before" "$5"
}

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
open_dialog 12600 2280 'GHMW：フォルダ設定'
shot "$dialog" 02-folder-setting
click "$dialog" $((1440 + 547)) $((120 + 187))
wait_gone 'GHMW：フォルダ設定'
[ -f "$folder/GHCF.ini" ] || fail "no settings file after the folder setting"

say "map selection: the example map through the file dialog"
focus "$board"
panel 11280 240
file_dialog '戦闘マップ選択' 03-map-dialog map_hex.jpg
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
open_dialog 11280 2280 'GHMW：名前の変更'
rename=$dialog
click "$rename" 1000 480
xdotool type --delay 30 Hunter
click "$rename" $((720 + 247)) $((1320 + 127))        # 青
click "$rename" $((2640 + 300)) $((1680 + 135))
keys ctrl+a
xdotool type --delay 30 H
sleep 0.2
shot "$rename" 07-rename
end_dialog "$rename" $((1080 + 547)) $((2160 + 187)) 'GHMW：名前の変更' "the rename"

say "registration: GHX-30C to Hunter, GHX-70B to piece 2"
open_dialog 11280 2880 'GHMW：機体データ登録'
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
end_dialog "$regist" $((5280 + 607)) $((3360 + 187)) 'GHMW：機体データ登録' "the registrations"

say "damage: a grouped missile attack over three presses, a wrecking hit, ammunition, a correction"
open_dialog 11280 3360 'GHMW：損害適用ダイアログ'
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
answer_box 'ダメージ修正' 11-correction-question Return
shot "$damage" 12-damage-done
end_dialog "$damage" $((3960 + 607)) $((3960 + 307)) 'GHMW：損害適用ダイアログ' "the damage dialog"

say "data view of Hunter"
focus "$board"
list_row 0
panel 12600 2880
show=$(window '機体データ参照：Hunter/GHX-30C Cinderwick') || fail "no window '機体データ参照：Hunter/GHX-30C Cinderwick'"
shot "$show" 13-data-view
focus "$show"
keys Escape
wait_gone '機体データ参照：Hunter/GHX-30C Cinderwick'
board_shot 14-board-before-save

say "save the board log through the save dialog"
save_as game1 15-save-dialog 16-save-done

say "Escape ends the program"
end_with_escape "the first time"

say "second start, restore, second save"
start_program
board_shot 17-second-start
panel 12600 720
file_dialog '盤面ログファイル選択' 18-restore-dialog game1.log
sleep 0.8
board_shot 19-restored
save_as game2 20-second-save 21-second-save-done
end_with_escape "the second time"

say "what the program wrote"
LC_ALL=C sed "s|@FOLDER@|$folder|g" "$expected" >"$out/expected.log"
ok=1
for log in game1.log game2.log; do
  if ! cmp "$out/expected.log" "$folder/$log"; then
    echo "$log differs from the expected board log:" >&2
    diff <(iconv -f CP932 -t UTF-8 "$out/expected.log") <(iconv -f CP932 -t UTF-8 "$folder/$log") >&2
    ok=0
  fi
done
printf '%s/\r\n' "$folder" >"$out/expected-GHCF.ini"
cmp "$out/expected-GHCF.ini" "$folder/GHCF.ini" || { echo "GHCF.ini is not the program folder's line" >&2; ok=0; }
[ "$ok" = 1 ] || exit 1
echo "a whole game went through the real windows; screenshots in $out/shots"
