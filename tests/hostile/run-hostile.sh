#!/usr/bin/env bash
# Hostile and oversized files against the real program in a real X server, one case a row:
# each case makes its file in a program folder of its own (sparse files, a FIFO, picture bombs
# of a few KB), starts the program there under an address-space cap, hands it the file through
# its windows as a user would, and measures from outside the longest time the board window left
# the window manager's ping unanswered (tests/hostile/PingProbe.cpp) and the peak memory the case
# took (VmHWM after the peak was reset). A case fails when either passes its bound, when the
# program is gone, when it shows other windows than the case's (by title, in order), or when a
# refused file changed the map. Each window's picture is kept in the case's folder.
#
#   run-hostile.sh <program> <pingprobe> <examples folder> <output folder> [case ...]
# Prints one line a case: "case <name>: longest unanswered N ms, peak memory +M MB".
set -u
if [ "${1:-}" != "--inner" ]; then
  # Displays from 160 up (or GH_HOSTILE_DISPLAY, for a part of the cases run beside the others)
  # are this test's own (see tests/e2e/run-game.sh).
  exec xvfb-run -n "${GH_HOSTILE_DISPLAY:-160}" -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
probe=$3
examples=$4
out=$5
shift 5
cases=(ordinary_map ordinary_restore headers_20000 record_10mb png_bomb jpeg_bomb log_200mb log_names_endless_jpeg log_names_png_bomb
  catalogue_100mb catalogue_field_10mb catalogue_field_200kb fifo_as_map device_as_map settings_line_100mb
  window_settings_place_100000 window_settings_dialog_100000 window_settings_value_100mb window_settings_lines_1m
  window_settings_fifo window_settings_link_device
  grid_2gb grid_crlf_150mb grid_line_100mb grid_centre_far grid_pitch6_fit)
# A misspelt case would run nothing and pass.
for c in "$@"; do
  [[ " ${cases[*]} " == *" $c "* ]] || { echo "run-hostile.sh: no case $c (the cases: ${cases[*]})" >&2; exit 1; }
done
only=" $* "

# The bounds, in one place. The file limits and the window's are the program's own
# (src/core/common/FileLimits.h, printed by the probe); memory is what a case's pictures take
# (4 bytes a pixel) and a slack for the rest.
eval "$("$probe" --limits)"
cap_kb=$((8 << 20))   # the address space the program runs in: 8 GB
slack_mb=96
factor=1
quarantine_mb=0
if [ -n "${ASAN_OPTIONS:-}" ]; then
  # The sanitizers reserve terabytes of address space, run slower and keep up to 256 MB of freed
  # memory in quarantine (AddressSanitizer's quarantine_size_mb): no cap, and bounds this many
  # times wider and the quarantine more, so the outcomes are still checked.
  cap_kb=unlimited
  factor=4
  quarantine_mb=256
fi
map_w=1600 map_h=1200                                   # the map the header logs name
map_mb=$(((map_w * map_h * 4 + (1 << 20) - 1) >> 20))
large_w=13200 large_h=10200                             # the largest map, for the finest grid
large_mb=$(((large_w * large_h * 4 + (1 << 20) - 1) >> 20))

rm -rf "$out"
mkdir -p "$out/home"
out=$(cd "$out" && pwd)
# shellcheck source=../e2e/desktop.sh
source "$(dirname "$0")/../e2e/desktop.sh"
# The maps of every case, made once (plain pictures compress to little): a small one shown
# before each case, and the forest the logs name.
convert -size 320x200 gradient:gray-white "$out/earlier.jpg" || exit 1
convert -size ${map_w}x${map_h} gradient:green-brown "$out/forest.jpg" || exit 1

board_title='Gearhold Ver\.1\.21β'
pid=
probe_pid=
failures=0
case_name=

fail() {
  echo "FAILED: case $case_name: $*" >&2
  import -window root "$out/$case_name/failure.png" 2>/dev/null
  failures=$((failures + 1))
  return 1
}
# Panel buttons by their left and top in twips (15 to a pixel), clicked at their middle; the
# pointer then leaves the window so that no tooltip comes up.
panel() {
  xdotool mousemove --window "$board" $((($1 + 607) / 15)) $((($2 + 187) / 15 + menu_bar)) click 1
  xdotool mousemove 1275 1015
}
# The program's shown windows other than the board, newest last.
others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$board"; }
first_line() { [ -f "$1" ] && head -n 1 "$1" | tr -d '\r' || echo none; }
status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status" 2>/dev/null; }

# The window settings' cases give the program a configuration folder of their own
# (`case_config`); the others share the desktop's.
case_config=
start_program() { # folder
  (cd "$1" && ulimit -v "$cap_kb" && XDG_CONFIG_HOME=${case_config:-$XDG_CONFIG_HOME} exec ./gearhold) \
    >>"$1/program.log" 2>&1 &
  pid=$!
}
wait_board() {
  board=
  # A second at a time, so that a program gone at its start is not waited for.
  for _ in $(seq 1 15); do
    board=$(wait_window "$board_title" 10) && break
    kill -0 "$pid" 2>/dev/null || break
  done
  [ -n "$board" ] || return 1
  sleep 0.1
  menu_bar=$(($(xwininfo -id "$board" | awk '/Height:/ {print $2}') - 640))
  focus "$board"
}
# A file dialog opened by a panel button: the name typed into its file-name box.
through_dialog() { # left top title name
  local id
  focus "$board"
  panel "$1" "$2"
  id=$(wait_window "$3") || { fail "no window $3"; return 1; }
  focus "$id"
  xdotool key ctrl+a
  xdotool type --delay 15 "$4"
  sleep 0.1
  xdotool key Return
  for _ in $(seq 1 50); do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || break; sleep 0.05; done
}
choose_map() { through_dialog 11280 240 '戦闘マップ選択' "$1"; }
# An item of the board's menu 表示, by the keys: the first menu opened by a click, Left round to
# the last one (ヘルプ) and once more, then the keys given (Down from its first item, Up round
# to its last).
view_menu() { # key...
  focus "$board"
  xdotool mousemove --window "$board" 30 $((menu_bar / 2)) click 1
  sleep 0.3
  xdotool key --delay 60 Left Left "$@" Return
  sleep 0.3
  xdotool mousemove 1275 1015
}
# A click on the map picture at a pixel of its view; its corner lies at 240 twips of the
# client area.
map_click() { xdotool mousemove --window "$board" $((16 + $1)) $((16 + $2 + menu_bar)) click 1; sleep 0.2; }
# Piece n (from 0) chosen: the piece list's first entry clicked, then the keys down to it.
piece_row() {
  local presses=(Home) n
  xdotool mousemove --window "$board" $(((11280 + 450) / 15)) $(((4440 + 135) / 15 + menu_bar)) click 1
  for ((n = 0; n < $1; n++)); do presses+=(Down); done
  xdotool key --delay 40 "${presses[@]}"
  sleep 0.2
}
# The mouse over the map at each pixel given in turn, with Shift held.
shift_over() { # x y ...
  xdotool keydown shift
  while [ $# -ge 2 ]; do
    xdotool mousemove --window "$board" $((16 + $1)) $((16 + $2 + menu_bar))
    sleep 0.3
    shift 2
  done
  xdotool keyup shift
  sleep 0.2
}
restore() { through_dialog 12600 720 '盤面ログファイル選択' "$1"; }
register() { focus "$board"; panel 11280 2880; }

# Closes what the program shows until only the board is left for a second, each window with
# Escape (a message box's only button, a file dialog's cancel, the registration dialog's close)
# after its picture is taken; `said` gets each one's title and size, one a line. Qt's message
# boxes do not hand their text out on this system, so the pictures show it to a person.
answer_all() {
  local id quiet=0 deadline=$((SECONDS + 60)) n=0
  said=
  while [ $SECONDS -lt $deadline ] && [ $quiet -lt 10 ]; do
    id=$(others | tail -n 1)
    if [ -z "$id" ]; then
      quiet=$((quiet + 1))
      sleep 0.1
      continue
    fi
    quiet=0
    sleep 0.3   # mapped is not yet painted
    # A window on its way out (a closing dialog, a completion list) is not one the case showed.
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || continue
    [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] || continue
    n=$((n + 1))
    import -window root "$out/$case_name/window-$n.png" 2>/dev/null
    said+="$(xdotool getwindowname "$id" 2>/dev/null) $(xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"$'\n'
    focus "$id"
    xdotool key Escape
    for _ in $(seq 1 30); do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
  done
}
# The windows the case showed, by title, in order: "マップ選択" or "マップ選択 盤面再現".
shown() {
  local titles
  titles=$(awk 'NF {sub(/ [0-9]+x[0-9]+$/, ""); printf "%s%s", sep, $0; sep = " "}' <<<"$said")
  [ "$titles" = "$1" ] || fail "the program showed '${titles:-nothing}', not '$1'"
}
# No window the case showed is larger than the screen (a box with a whole field in it was).
fits() {
  awk '{split($NF, s, "x"); if (s[1] > 1280 || s[2] > 1024) bad = 1} END {exit bad}' <<<"$said" ||
    fail "a window larger than the screen: $said"
}
# The autosave, written at every change of the board, begins with its map and turn.
autosave_begins() { [ "$(first_line "$folder/autosave.log")" = "$1" ]; }
wait_autosave() { # first line [tenths of a second]
  for _ in $(seq 1 "${2:-50}"); do autosave_begins "$1" && return 0; sleep 0.1; done
  return 1
}
board_is() { # first line, what it is
  autosave_begins "$1" || fail "$2: autosave begins '$(first_line "$folder/autosave.log")'"
}
map_kept() { board_is "$1" "the board's map changed"; }

# A PNG whose header says 65500 x 65500 one-bit pixels, with 4 KB of zero rows behind it.
png_bomb() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
ihdr = struct.pack(">IIBBBBB", 65500, 65500, 1, 0, 0, 0, 0)
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(4096))) + chunk(b"IEND", b""))
PY
}
# A small JPEG whose frame header is made to say 65500 x 65500.
jpeg_bomb() {
  convert -size 16x16 xc:gray "$1.small.jpg" && python3 - "$1.small.jpg" "$1" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
sof = data.find(b"\xff\xc0")
data[sof + 5:sof + 9] = b"\xff\xdc\xff\xdc"
open(sys.argv[2], "wb").write(data)
PY
  rm -f "$1.small.jpg"
}
# A board log: its header lines, then the pieces of the whole-game test's saved board.
board_log() { # file header-count map...
  local file=$1 count=$2 i
  shift 2
  local maps=("$@")
  for ((i = 0; i < count; ++i)); do printf '%s,3\r\n' "${maps[i % ${#maps[@]}]}"; done >"$file"
  tail -n +2 "$(dirname "$0")/../e2e/expected.log" >>"$file"
}

# ---------------------------------------------------------------------------------------
# The cases: each makes its file in the folder, acts, then checks what the program said.
# `pictures` is the MB of decoded pictures the case may hold at its peak.

# Ordinary files first, for comparison: a good map chosen, a board log of one header restored.
make_ordinary_map() { :; }
act_ordinary_map() { choose_map forest.jpg && wait_autosave "$folder/forest.jpg,0"; }
check_ordinary_map() { shown '' && board_is "$folder/forest.jpg,0" "the map was not taken"; }
pictures_ordinary_map=$((2 * map_mb))

make_ordinary_restore() { board_log "$folder/one.log" 1 "$folder/forest.jpg"; }
act_ordinary_restore() { restore one.log && wait_autosave "$folder/forest.jpg,3"; }
check_ordinary_restore() { shown '' && board_is "$folder/forest.jpg,3" "the board was not restored"; }
pictures_ordinary_restore=$((2 * map_mb))

make_headers_20000() { board_log "$folder/many.log" 20000 "$folder/forest.jpg"; }
# The restore goes through every header, handling the window's events as it goes.
act_headers_20000() { restore many.log && wait_autosave "$folder/forest.jpg,3" 600; }
check_headers_20000() { shown '' && board_is "$folder/forest.jpg,3" "the board was not restored"; }
pictures_headers_20000=$((2 * map_mb))

# A log with a record of 10 MB beside it (403,000 lines in the code page): the restore reads it
# aside and keeps it beside the autosave without holding the window, line for line.
make_record_10mb() {
  board_log "$folder/long.log" 1 "$folder/forest.jpg" && python3 - "$folder/long.record.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    f.write("".join("%dR 駒%d：Ammo(SRM2) 残弾 %d\r\n" % (i // 24 + 1, i % 24 + 1, i % 50) for i in range(403000)).encode("cp932"))
PY
}
act_record_10mb() { restore long.log && wait_autosave "$folder/forest.jpg,3" 300; }
check_record_10mb() {
  shown '' && board_is "$folder/forest.jpg,3" "the board was not restored"
  local kept=$folder/autosave.record.txt
  for _ in $(seq 1 100); do [ "$(wc -l <"$kept" 2>/dev/null)" = 403001 ] && break; sleep 0.1; done
  [ "$(wc -l <"$kept" 2>/dev/null)" = 403001 ] || fail "the autosave's record has $(wc -l <"$kept" 2>/dev/null) lines, not 403001"
  cmp -s <(head -n 403000 "$kept") "$folder/long.record.txt" || fail "the autosave's record is not the restored one"
}
pictures_record_10mb=$((2 * map_mb))

make_png_bomb() { png_bomb "$folder/bomb.png"; }
act_png_bomb() { choose_map bomb.png; }
check_png_bomb() { shown 'マップ選択' && map_kept "$shown_map"; }
pictures_png_bomb=0

make_jpeg_bomb() { jpeg_bomb "$folder/bomb.jpg"; }
act_jpeg_bomb() { choose_map bomb.jpg; }
check_jpeg_bomb() { shown 'マップ選択' && map_kept "$shown_map"; }
pictures_jpeg_bomb=0

make_log_200mb() { printf '%s,3\r\n' "$folder/forest.jpg" >"$folder/huge.log" && truncate -s 200M "$folder/huge.log"; }
act_log_200mb() { restore huge.log; }
check_log_200mb() { shown 'ログファイル読込' && map_kept "$shown_map"; }
pictures_log_200mb=0

make_log_names_endless_jpeg() {
  printf '\xFF\xD8\xFF' >"$folder/endless.jpg" && truncate -s 16G "$folder/endless.jpg"
  board_log "$folder/endless.log" 1 "$folder/endless.jpg"
}
act_log_names_endless_jpeg() { restore endless.log; }
# The refusal, the question for another map, the map dialog cancelled, the restore given up.
check_log_names_endless_jpeg() { shown 'マップ選択 盤面再現 戦闘マップ選択 盤面再現' && map_kept "$shown_map"; }
pictures_log_names_endless_jpeg=0

make_log_names_png_bomb() { png_bomb "$folder/bomb.png" && board_log "$folder/bomb.log" 1 "$folder/bomb.png"; }
act_log_names_png_bomb() { restore bomb.log; }
check_log_names_png_bomb() {
  shown 'マップ選択 盤面再現 戦闘マップ選択 盤面再現' && map_kept "$shown_map"
  ! grep -qF bomb.png "$folder/autosave.log" || fail "the autosave names the bomb"
}
pictures_log_names_png_bomb=0

catalogue_line() { # model field
  printf '"DEF-1,Defender,%s,4,6,0,10,3,3,3,3,3,3,3,3,9,9,9,9,9,9,9,9,9,9,9,1,-,0"\r\n' "$1"
}
make_catalogue_100mb() { catalogue_line x >"$folder/GHUD.txt" && truncate -s 100M "$folder/GHUD.txt"; }
act_catalogue_100mb() { register; }
# The refusal, then the registration dialog without the catalogue.
check_catalogue_100mb() { shown 'GHMW：機体データ登録 GHMW：機体データ登録'; }
pictures_catalogue_100mb=0

make_catalogue_field_10mb() { catalogue_line "$(head -c $((10 << 20)) /dev/zero | tr '\0' x)" >"$folder/GHUD.txt"; }
act_catalogue_field_10mb() { register; }
check_catalogue_field_10mb() { shown 'GHMW：機体データ登録 GHMW：機体データ登録'; }
pictures_catalogue_field_10mb=0

make_catalogue_field_200kb() { catalogue_line "$(head -c $((200 << 10)) /dev/zero | tr '\0' x)" >"$folder/GHUD.txt"; }
act_catalogue_field_200kb() {
  local id
  register
  id=$(wait_window 'GHMW：機体データ登録' 50)
  sleep 0.1
  focus "$id"
  xdotool key Return # its default button registers the catalogue's unit
}
# The field's refusal, then the dialog; the box quotes a few characters of the field, not the
# screen's width of it.
check_catalogue_field_200kb() {
  shown 'GHMW：機体データ登録 GHMW：機体データ登録'
  awk 'NR == 1 {split($NF, s, "x"); exit !(s[1] <= 640)}' <<<"$said" || fail "a box of $(head -n 1 <<<"$said")"
}
pictures_catalogue_field_200kb=0

make_fifo_as_map() { mkfifo "$folder/pipe.jpg"; }
act_fifo_as_map() { choose_map pipe.jpg; }
check_fifo_as_map() { shown 'マップ選択' && map_kept "$shown_map"; }
pictures_fifo_as_map=0

# The dialog adds ".jpg" to a name without it: the device is reached through a link so named.
make_device_as_map() { ln -s /dev/zero "$folder/zero.jpg"; }
act_device_as_map() { choose_map zero.jpg; }
check_device_as_map() { shown 'マップ選択' && map_kept "$shown_map"; }
pictures_device_as_map=0

# A grid file beside the forest map: the example map's grid but for the values given.
grid_file() { # centre pitch
  printf 'hex=0101\r\ncentre=%s\r\npitch=%s\r\nlow=even\r\n' "$1" "$2" >"$folder/forest.jpg.grid"
}
# The map is taken without its grid, which is said in one message box (the grid's title).
check_grid_refused() {
  shown 'グリッド設定' && wait_autosave "$folder/forest.jpg,0"
  board_is "$folder/forest.jpg,0" "the map was not taken"
}

make_grid_2gb() { grid_file 45.3,47.3 32,38.6 && truncate -s 2G "$folder/forest.jpg.grid"; }
act_grid_2gb() { choose_map forest.jpg; }
check_grid_2gb() { check_grid_refused; }
pictures_grid_2gb=$((2 * map_mb))

make_grid_crlf_150mb() {
  python3 -c 'import sys; sys.stdout.buffer.write(b"\r\n" * (75 << 20))' >"$folder/forest.jpg.grid"
}
act_grid_crlf_150mb() { choose_map forest.jpg; }
check_grid_crlf_150mb() { check_grid_refused; }
pictures_grid_crlf_150mb=$((2 * map_mb))

make_grid_line_100mb() { { printf 'hex='; head -c $((100 << 20)) /dev/zero | tr '\0' 1; } >"$folder/forest.jpg.grid"; }
act_grid_line_100mb() { choose_map forest.jpg; }
check_grid_line_100mb() { check_grid_refused; }
pictures_grid_line_100mb=$((2 * map_mb))

# A centre far off the map, otherwise the example's grid: after the map, a piece placed, the
# range line asked for with Shift held, and the grid lines asked for from the menu.
make_grid_centre_far() { grid_file -68719476288,300 32,38.6666666667; }
act_grid_centre_far() {
  choose_map forest.jpg
  answer_all
  grid_said=$said
  wait_autosave "$folder/forest.jpg,0"
  piece_row 0
  map_click 100 100
  shift_over 300 200 320 260 20 300
  view_menu Up
  shift_over 400 300
}
# The refusal; then, the lines' item being off without a grid, the menu's keys reach the item
# above it and open the grid dialog.
check_grid_centre_far() {
  said=$grid_said$said
  shown 'グリッド設定 グリッド設定' && board_is "$folder/forest.jpg,0" "the map was not taken"
}
pictures_grid_centre_far=$((2 * map_mb))

# Hexes of 6 pixels on the largest map, the whole map in view with the grid lines: pieces
# placed and the range line shown, each a change of what the map shows.
make_grid_pitch6_fit() {
  python3 - "$large_w" "$large_h" <<'PY' | cjpeg -quality 75 >"$folder/large.jpg" || return 1
import sys
w, h = int(sys.argv[1]), int(sys.argv[2])
out = sys.stdout.buffer
out.write(b"P6\n%d %d\n255\n" % (w, h))
row = b"\x80\xa0\x60" * w
for _ in range(h):
    out.write(row)
PY
  printf 'hex=0101\r\ncentre=4,3.46410161514\r\npitch=6,6.92820323028\r\nlow=even\r\n' >"$folder/large.jpg.grid"
}
act_grid_pitch6_fit() {
  choose_map large.jpg && wait_autosave "$folder/large.jpg,0" 300
  view_menu Down Down Down Down   # 全体表示
  sleep 1                         # the reduced copies the fit view paints from
  view_menu Up                    # グリッド線
  piece_row 0
  map_click 120 100
  map_click 500 380
  piece_row 1
  map_click 300 200
  map_click 80 420
  piece_row 0
  xdotool keydown shift
  xdotool mousemove --window "$board" $((16 + 600)) $((16 + 500 + menu_bar))
  sleep 0.3
  import -window root "$folder/board.png" 2>/dev/null # the grid at fit with a range line, for a person
  xdotool keyup shift
  shift_over 200 150 450 60 30 400
}
check_grid_pitch6_fit() { shown '' && board_is "$folder/large.jpg,0" "the map was not taken"; }
pictures_grid_pitch6_fit=$((large_mb * 4 / 3 + 2 * map_mb))

# A case's program folder, the program linked into it (copied where links cannot be made).
program_folder() { # folder
  mkdir -p "$1"
  ln "$out/gearhold" "$1/gearhold" 2>/dev/null || cp "$out/gearhold" "$1/gearhold"
}
# The probe stopped, its report in the folder; `stall` gets the longest unanswered time.
stop_probe() {
  kill -TERM "$probe_pid"
  wait "$probe_pid"
  stall=$(sed -E 's/^longest unanswered ([0-9]+) ms.*/\1/' "$folder/ping.txt")
}
# Escape in the board ends the program; one still there after 5 s is killed.
end_program() {
  focus "$board"
  xdotool key Escape
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The settings file's first line, 100 MB long, at the start: the board window must come up, and
# answer, within the window's bound of a plain start's time, and print nothing more.
run_settings_line_100mb() {
  case_name=settings_line_100mb
  local plain=() long=()
  for kind in plain long; do
    folder="$out/$case_name/$kind"
    program_folder "$folder"
    cp "$examples/GHUD.txt" "$folder/"
    printf '%s\r\n' "$folder" >"$folder/GHCF.ini"
    [ $kind = long ] && { printf '%s' "$folder" >"$folder/GHCF.ini" && truncate -s 100M "$folder/GHCF.ini"; }
    start_program "$folder"
    "$probe" --pid "$pid" --out "$folder/ping.txt" &
    probe_pid=$!
    wait_board || {
      fail "no board window at the $kind start"
      kill -9 "$pid" 2>/dev/null
      kill -TERM "$probe_pid" 2>/dev/null
      wait "$probe_pid"
      return
    }
    sleep 0.5
    local first stall peak_kb
    stop_probe
    first=$(sed -E 's/.*first answer after (-?[0-9]+) ms.*/\1/' "$folder/ping.txt")
    peak_kb=$(status_kb "$pid" VmHWM)
    end_program
    [ "$first" -ge 0 ] || { fail "the board window never answered at the $kind start"; return; }
    eval "$kind=($first $stall $peak_kb $(wc -c <"$folder/program.log"))"
  done
  # Its unanswered time is the start's delay beyond a plain start's, or the longest gap after it.
  local delay=$((long[0] - plain[0])) growth_mb=$(((long[2] > plain[2] ? long[2] - plain[2] : 0) >> 10))
  local worst=$((delay > long[1] ? delay : long[1]))
  echo "case $case_name: longest unanswered $worst ms, peak memory +$growth_mb MB" \
    "(window answered after ${long[0]} ms, ${plain[0]} ms at a plain start)"
  [ "$worst" -le $((answer_ms * factor)) ] ||
    fail "the window went $worst ms unanswered: its delay beyond a plain start's, or a longer gap after it"
  [ "$growth_mb" -le $((slack_mb * factor + quarantine_mb)) ] || fail "peak memory grew by $growth_mb MB over a plain start"
  [ "${long[3]}" -le "${plain[3]}" ] || fail "the program printed more: $(head -c 300 "$folder/program.log")"
}

# Qt's settings of the window (gearhold/gearhold.ini in the configuration folder): its size,
# place and zoom and the file dialog's look. `window_settings` prints the sizes kept in one, a
# line each: "place W H" (the largest of the window's rectangles) and "dialog W H".
window_settings() { # file
  python3 - "$1" <<'PY'
import re, struct, sys
def unescape(s):  # a value as Qt writes it into an INI file
    s = s.strip()
    if len(s) > 1 and s[0] == s[-1] == '"':
        s = s[1:-1]
    out, i = [], 0
    while i < len(s):
        if s[i] == '\\' and i + 1 < len(s):
            n = s[i + 1]
            if n == 'x':
                j = i + 2
                while j < len(s) and j < i + 6 and s[j] in '0123456789abcdefABCDEF':
                    j += 1
                out.append(chr(int(s[i + 2:j], 16)))
                i = j
            elif n in '01234567':
                j = i + 1
                while j < len(s) and j < i + 4 and s[j] in '01234567':
                    j += 1
                out.append(chr(int(s[i + 1:j], 8)))
                i = j
            else:
                out.append({'a': '\a', 'b': '\b', 'f': '\f', 'n': '\n', 'r': '\r', 't': '\t', 'v': '\v'}.get(n, n))
                i += 2
        else:
            out.append(s[i])
            i += 1
    return ''.join(out)
section, values = '', {}
for line in open(sys.argv[1], encoding='latin-1'):
    line = line.rstrip('\n')
    if line.startswith('['):
        section = line.strip('[]')
    elif '=' in line:
        key, value = line.split('=', 1)
        values[section + '/' + key.strip()] = unescape(value)
geometry = values.get('board/geometry', '')
if geometry.startswith('@ByteArray(') and geometry.endswith(')'):
    data = geometry[11:-1].encode('latin-1')
    if len(data) >= 8 and struct.unpack('>IH', data[:6])[1] == 3:
        r = struct.unpack('>IHH4i4iiBBi4i', data[:struct.calcsize('>IHH4i4iiBBi4i')])
        rects = (r[3:7], r[7:11], r[15:19])
        print('place', max(x2 - x1 + 1 for x1, _, x2, _ in rects), max(y2 - y1 + 1 for _, y1, _, y2 in rects))
size = re.fullmatch(r'@Size\((-?\d+) (-?\d+)\)', values.get('FileDialog/size', ''))
if size:
    print('dialog', size.group(1), size.group(2))
PY
}
# What is kept is an ordinary file of a few KB at most, with sizes within the screen.
kept_sound() { # file
  [ -f "$1" ] && [ ! -L "$1" ] || { fail "no ordinary settings file kept: $(ls -l "$1" 2>&1)"; return 1; }
  [ "$(wc -c <"$1")" -le 4096 ] || { fail "the settings kept are $(wc -c <"$1") bytes"; return 1; }
  local kind w h
  while read -r kind w h; do
    [ "$w" -le 1280 ] && [ "$h" -le 1024 ] || { fail "a $kind of $w x $h kept"; return 1; }
  done < <(window_settings "$1")
}
# The board window, or its frame, no larger than the screen.
board_fits() {
  local w h
  read -r w h < <(xwininfo -id "$board" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
  [ "$w" -le 1280 ] && [ "$h" -le 1024 ] || fail "a board window of $w x $h"
}

# The board window's kept place, as QWidget::saveGeometry writes it, saying 100000 x 100000 on
# a screen of this one's width, so that Qt takes it.
plant_window_settings_place_100000() { # file
  python3 - "$1" <<'PY'
import struct, sys
huge = (0, 0, 99999, 99999)
data = struct.pack('>IHH4i4iiBBi4i', 0x1D9D0CB, 3, 0, *huge, *huge, 0, 0, 0, 1280, *huge)
with open(sys.argv[1], 'w', encoding='latin-1') as f:
    f.write('[board]\ngeometry=@ByteArray(' + ''.join('\\x%x' % b for b in data) + ')\nzoom=1\n')
PY
}
windows_window_settings_place_100000=''
check_window_settings_place_100000() { :; }

# A value of 100 MB, a million lines (in the window's own section, which is read whole), a FIFO
# and a link to a device under the file's name: put aside unopened, said in one box, and a new
# file kept at the end.
plant_window_settings_value_100mb() {
  { printf '[board]\nzoom=0.5\nvalue=' && head -c $((100 << 20)) /dev/zero | tr '\0' x && echo; } >"$1"
}
windows_window_settings_value_100mb=GHMW
check_window_settings_value_100mb() { [ -f "$1.bad" ] || fail "the file was not put aside"; }

plant_window_settings_lines_1m() {
  { printf '[board]\nzoom=0.5\n' && seq -f 'k%.0f=1' 1 1000000; } >"$1"
}
windows_window_settings_lines_1m=GHMW
check_window_settings_lines_1m() { [ -f "$1.bad" ] || fail "the file was not put aside"; }

plant_window_settings_fifo() { mkfifo "$1"; }
windows_window_settings_fifo=GHMW
check_window_settings_fifo() { [ -p "$1.bad" ] || fail "the FIFO was not put aside"; }

# A device node of the case's own where it may be made (like /dev/null); elsewhere the link
# points at /dev/null itself, which only the superuser could have replaced.
plant_window_settings_link_device() {
  local node="$folder/null"
  mknod "$node" c 1 3 2>/dev/null || node=/dev/null
  echo "$node" >"$folder/device.txt"
  ln -s "$node" "$1"
}
windows_window_settings_link_device=GHMW
check_window_settings_link_device() {
  local node
  node=$(cat "$folder/device.txt")
  [ -c "$node" ] || fail "the device node $node was replaced: $(ls -l "$node")"
  [ -L "$1.bad" ] || fail "the link was not put aside"
}

# A start with the window settings the case plants, beside a plain start: the board window must
# come up and answer within the window's bound of a plain start's time, take no more memory than
# the slack beyond it, fit the screen, show only the case's windows, and keep its settings in a
# sound file of its own at its end.
run_window_settings_start() { # case
  case_name=$1
  local plain=() planted=() kind said_planted=
  for kind in plain planted; do
    folder="$out/$case_name/$kind"
    program_folder "$folder"
    cp "$examples/GHUD.txt" "$folder/"
    printf '%s\r\n' "$folder" >"$folder/GHCF.ini"
    case_config="$folder/config"
    mkdir -p "$case_config/gearhold"
    local ini="$case_config/gearhold/gearhold.ini"
    if [ $kind = planted ]; then "plant_$case_name" "$ini" || { fail "its file could not be made"; return; }; fi
    start_program "$folder"
    "$probe" --pid "$pid" --out "$folder/ping.txt" &
    probe_pid=$!
    wait_board || {
      fail "no board window at the $kind start"
      kill -9 "$pid" 2>/dev/null
      kill -TERM "$probe_pid" 2>/dev/null
      wait "$probe_pid"
      case_config=
      return
    }
    answer_all
    [ $kind = planted ] && said_planted=$said
    local first stall peak_kb
    stop_probe
    first=$(sed -E 's/.*first answer after (-?[0-9]+) ms.*/\1/' "$folder/ping.txt")
    peak_kb=$(status_kb "$pid" VmHWM)
    board_fits
    end_program
    [ "$first" -ge 0 ] || { fail "the board window never answered at the $kind start"; case_config=; return; }
    eval "$kind=($first $stall $peak_kb)"
  done
  case_config=
  local delay=$((planted[0] - plain[0])) growth_mb=$(((planted[2] > plain[2] ? planted[2] - plain[2] : 0) >> 10))
  local worst=$((delay > planted[1] ? delay : planted[1]))
  echo "case $case_name: longest unanswered $worst ms, peak memory +$growth_mb MB" \
    "(window answered after ${planted[0]} ms, ${plain[0]} ms at a plain start)"
  said=$said_planted
  local expected="windows_$case_name"
  shown "${!expected}"
  [ "$worst" -le $((answer_ms * factor)) ] ||
    fail "the window went $worst ms unanswered: its delay beyond a plain start's, or a longer gap after it"
  [ "$growth_mb" -le $((slack_mb * factor + quarantine_mb)) ] || fail "peak memory grew by $growth_mb MB over a plain start"
  local ini="$out/$case_name/planted/config/gearhold/gearhold.ini"
  kept_sound "$ini"
  "check_$case_name" "$ini"
}
run_window_settings_place_100000() { run_window_settings_start window_settings_place_100000; }
run_window_settings_value_100mb() { run_window_settings_start window_settings_value_100mb; }
run_window_settings_lines_1m() { run_window_settings_start window_settings_lines_1m; }
run_window_settings_fifo() { run_window_settings_start window_settings_fifo; }
run_window_settings_link_device() { run_window_settings_start window_settings_link_device; }

# The file dialog's kept size of 100000 x 100000, planted while the program runs (the dialog
# reads its settings at each opening): the map dialog must open within the screen, and keep a
# size within it.
make_window_settings_dialog_100000() {
  printf '[FileDialog]\nsize=@Size(100000 100000)\n' >"$case_config/gearhold/gearhold.ini"
}
act_window_settings_dialog_100000() {
  local id
  focus "$board"
  panel 11280 240
  id=$(wait_window '戦闘マップ選択') || { fail "no map dialog"; return 1; }
  xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}' >"$folder/dialog-size.txt"
  focus "$id"
  xdotool key ctrl+a
  xdotool type --delay 15 forest.jpg
  sleep 0.1
  xdotool key Return
  for _ in $(seq 1 50); do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || break; sleep 0.05; done
  wait_autosave "$folder/forest.jpg,0"
}
check_window_settings_dialog_100000() {
  local w h
  read -r w h <"$folder/dialog-size.txt"
  [ "$w" -le 1280 ] && [ "$h" -le 1024 ] || fail "a map dialog of $w x $h"
  shown '' && board_is "$folder/forest.jpg,0" "the map was not taken"
  kept_sound "$case_config/gearhold/gearhold.ini"
}
pictures_window_settings_dialog_100000=$((2 * map_mb))

# ---------------------------------------------------------------------------------------
run_case() { # name
  case_name=$1
  folder="$out/$1"
  case_config=
  [[ $1 == window_settings_* ]] && case_config="$folder/config" && mkdir -p "$case_config/gearhold"
  program_folder "$folder"
  cp "$examples/GHUD.txt" "$out/earlier.jpg" "$out/forest.jpg" "$folder/"
  start_program "$folder"
  wait_board || { fail "no board window"; kill -9 "$pid" 2>/dev/null; return; }
  # The map the board shows before the case, through the map dialog.
  choose_map earlier.jpg
  shown_map="$folder/earlier.jpg,0"
  wait_autosave "$shown_map"
  board_is "$shown_map" "the first map was not taken" || { kill -9 "$pid"; return; }
  [ "$cap_kb" = unlimited ] || [ "$(awk '/^Max address space/ {print $4}' "/proc/$pid/limits")" = $((cap_kb << 10)) ] ||
    { fail "the program runs without its address-space cap"; kill -9 "$pid"; return; }
  sleep 0.5
  "make_$1" || { fail "its file could not be made"; kill -9 "$pid"; return; }

  "$probe" --window "$board" --out "$folder/ping.txt" &
  probe_pid=$!
  local before_kb
  before_kb=$(status_kb "$pid" VmRSS)
  echo 5 >"/proc/$pid/clear_refs"   # the peak starts again from here
  sleep 0.2
  "act_$1"
  answer_all
  local peak_kb
  peak_kb=$(status_kb "$pid" VmHWM)
  local stall growth_mb bound_mb
  stop_probe
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "the program is gone"
    return
  fi
  growth_mb=$(((peak_kb > before_kb ? peak_kb - before_kb : 0) >> 10))
  bound_mb=$(((pictures_$1 + slack_mb) * factor + quarantine_mb))
  echo "case $1: longest unanswered $stall ms, peak memory +$growth_mb MB ($(cat "$folder/ping.txt"))"
  "check_$1"
  fits
  [ "$stall" -le $((answer_ms * factor)) ] || fail "the window did not answer for $stall ms"
  [ "$growth_mb" -le "$bound_mb" ] || fail "peak memory grew by $growth_mb MB (bound $bound_mb MB)"
  end_program
}

cp "$program" "$out/gearhold"
for c in "${cases[@]}"; do
  [ "$only" = "  " ] || [[ $only == *" $c "* ]] || continue
  if declare -F "run_$c" >/dev/null; then "run_$c"; else run_case "$c"; fi
done
[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "every hostile file was refused or taken without freezing the window or taking its memory"
