# The steps the whole-game tests share: a program folder of its own with the example files,
# a home of its own, openbox, and the helpers that find windows, click, type, take pictures and
# wait for the board to keep each change. Sourced by run-game.sh and run-grid.sh after they
# have set program, examples and out.
rm -rf "$out"
mkdir -p "$out/shots" "$out/home"
out=$(cd "$out" && pwd)
folder="$out/game"
mkdir -p "$folder"
cp "$program" "$folder/gearhold"
# Its translations go with it: the program looks for them beside itself.
cp -r "$(dirname "$program")/translations" "$folder/"
cp "$examples/GHUD.txt" "$examples/map_hex.jpg" "$folder/"
# shellcheck source=desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

board_title='Gearhold Ver\.1\.21β'   # every window is looked for by its whole name

# The interface's language of the game (GH_GAME_LANG=ja, the default, or en): the windows are
# looked for by their titles in it; the files the program writes are the same in both.
game_lang=${GH_GAME_LANG:-ja}
case $game_lang in
  ja)
    t_folder='GHMW：フォルダ設定' t_map='戦闘マップ選択' t_rename='GHMW：名前の変更'
    t_regist='GHMW：機体データ登録' t_damage='GHMW：損害適用ダイアログ' t_correction='ダメージ修正'
    t_show='機体データ参照：Hunter/GHX-30C Cinderwick' t_restore='盤面ログファイル選択'
    t_save='盤面ログファイル保存' t_saved='ログファイル保存完了' ;;
  en)
    t_folder='GHMW: folder setting' t_map='Select the battle map' t_rename='GHMW: rename'
    t_regist='GHMW: register unit data' t_damage='GHMW: apply damage' t_correction='Correct damage'
    t_show='Unit data: Hunter / GHX-30C Cinderwick' t_restore='Choose a board log file'
    t_save='Save board log file' t_saved='Log file saved' ;;
  *)
    echo "GH_GAME_LANG is ja or en, not '$game_lang'" >&2
    exit 2 ;;
esac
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
  (cd "$folder" && exec ./gearhold --lang "$game_lang") >>"$out/program.log" 2>&1 &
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
  opened_at=$(snapshot)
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
  file_dialog "$t_save" "$2" "$1"
  answer_box "$t_saved" "$3"
  [ -f "$folder/$1.log" ] || fail "$1.log was not written"
}

# Ends a dialog with one of its buttons; the board keeps what it changed at once.
# Each press in a dialog is kept at once; the board must have changed since its opening.
end_dialog() { # window x y title what
  click "$1" "$2" "$3"
  wait_gone "$4"
  wait_saved "$opened_at" "$5"
}

