#!/usr/bin/env bash
# Network play through two real programs in one real X server, each in a program folder and a
# home of its own, seated in one room of a real nats-server (JetStream, on 127.0.0.1 at a port
# it picks, its store in the output folder) that this script starts and stops: both join the
# room through ネット対戦 ▸ 接続…; A chooses the example map, which only A's folder has, and
# places a piece by a click on it; B's autosave must get the same board, B its map picture
# through the room (a mapcache file with the map's SHA-256) and show it; Ctrl+Z in B takes the
# placement back in both autosaves, the same bytes; both end with Escape.
#
# On one machine B could read A's map by its path: B runs in a mount namespace of its own
# where A's folder is an empty one, as on a second machine.
#
#   run-room.sh <program> <examples folder> <output folder>
set -u
if [ "${1:-}" != "--inner" ]; then
  # Displays from 200 up are this test's own.
  exec xvfb-run -n 200 -a -s '-screen 0 2560x1100x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
examples=$3
out=$4

# A's program folder ($folder) with the example map; the helpers that find, click and type.
# shellcheck source=drive.sh
source "$(dirname "$0")/drive.sh"
folder_a=$folder
folder_b="$out/seat-b"
mkdir -p "$folder_b" "$out/hidden"
cp "$program" "$folder_b/gearhold"
cp -r "$(dirname "$program")/translations" "$folder_b/"
room=e2e-room
pid_a='' pid_b='' nats_pid='' board_a='' board_b='' menu_b=''

# Whatever way the script ends, the programs and the server end with it.
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  local p
  for p in $pid_a $pid_b; do
    kill -9 "$p" 2>/dev/null
    { wait "$p"; } 2>/dev/null
  done
  if [ -n "$nats_pid" ]; then
    kill "$nats_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$nats_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$nats_pid" 2>/dev/null
    wait "$nats_pid" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP

unshare --user --map-root-user --mount true 2>/dev/null ||
  fail "this machine lets no user make a mount namespace (unshare --user --mount), which B needs"

# ---------------------------------------------------------------------------------------
say "the room's server"
store=$(mktemp -d "$out/nats.XXXXXX")
nats-server -a 127.0.0.1 -p -1 -js -sd "$store/jetstream" --ports_file_dir "$store" -l "$store/server.log" &
nats_pid=$!
port=
for _ in $(seq 1 100); do
  if grep -q 'Server is ready' "$store/server.log" 2>/dev/null; then
    port=$(sed -n 's|.*"nats":\["nats://127\.0\.0\.1:\([0-9]*\)".*|\1|p' "$store"/*.ports 2>/dev/null)
    [ -n "$port" ] && break
  fi
  sleep 0.1
done
[ -n "$port" ] || fail "nats-server was not up within 10 s"
url="nats://127.0.0.1:$port"

# Starts program $1 (a or b) in its folder with its home; sets pid_$1, board_$1, menu_$1.
start_seat() { # a|b left folder command...
  local seat=$1 x=$2 dir=$3 id height
  shift 3
  mkdir -p "$out/home-$seat/run" && chmod 700 "$out/home-$seat/run"
  (cd "$dir" && HOME="$out/home-$seat" XDG_CONFIG_HOME="$out/home-$seat/.config" \
    XDG_DATA_HOME="$out/home-$seat/.local/share" XDG_RUNTIME_DIR="$out/home-$seat/run" \
    exec "$@") >>"$out/program-$seat.log" 2>&1 &
  printf -v "pid_$seat" %s $!
  id=
  for _ in $(seq 1 100); do
    id=$(xdotool search --all --onlyvisible --pid "$!" --name "^$board_title$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no board window of $seat"
  # Side by side, so that a click in one never lands on the other.
  xdotool windowmove --sync "$id" "$x" 0 2>/dev/null
  sleep 0.3
  height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
  printf -v "board_$seat" %s "$id"
  printf -v "menu_$seat" %s $((height - 640)) # the client area is 9600 twips high
}
# Makes seat $1's window the one the helpers drive.
use() {
  local b="board_$1" m="menu_$1" p="pid_$1" f="folder_$1"
  board=${!b} menu_bar=${!m} pid=${!p} folder=${!f}
  focus "$board"
}

say "both programs start"
start_seat a 0 "$folder_a" ./gearhold
# B's view of the machine: A's folder is empty there; the mount ends with B.
# shellcheck disable=SC2016 # expanded by B's shell
start_seat b 1100 "$folder_b" unshare --user --map-root-user --mount \
  sh -c 'mount --bind "$1" "$2" && exec ./gearhold' sh "$out/hidden" "$folder_a"

# ネット対戦 is the fifth menu: the first opened by a click, the arrows go on to it, whose first
# item is 接続….
join() { # seat player
  use "$1"
  xdotool mousemove --window "$board" 30 $((menu_bar / 2)) click 1
  sleep 0.3
  keys Right Right Right Right
  sleep 0.2
  shot "$board" "room-$1-menu"
  keys Return
  local id
  id=$(window 'ネット対戦：接続') || fail "no connect dialog in $1"
  focus "$id"
  keys alt+s ctrl+a
  xdotool type --delay 20 "$url"
  keys alt+r ctrl+a
  xdotool type --delay 20 "$room"
  keys alt+n ctrl+a
  xdotool type --delay 20 "$2"
  shot "$id" "room-$1-connect"
  keys Return
  wait_gone 'ネット対戦：接続'
}
say "A joins the room"
join a alpha
say "B joins the room"
join b bravo
sleep 1

# ---------------------------------------------------------------------------------------
say "A chooses the example map"
use a
panel 11280 240
file_dialog "$t_map" room-a-map-dialog map_hex.jpg
map_line="$folder_a/map_hex.jpg,0"
for _ in $(seq 1 100); do
  [ "$(head -n 1 "$folder_a/autosave.log" | tr -d '\r')" = "$map_line" ] && break
  sleep 0.05
done
[ "$(head -n 1 "$folder_a/autosave.log" | tr -d '\r')" = "$map_line" ] || fail "A's board has not the map"
cp "$folder_a/autosave.log" "$out/before-piece.log"

# The map picture's top-left corner is at (240, 240) twips of the client area; hex 0805's
# centre is at pixel (269⅓, 221⅓) of the picture.
say "A places piece 1 by a click on hex 0805"
list_row 0
before=$(snapshot)
board_click $((240 + 270 * 15)) $((240 + 221 * 15))
wait_saved "$before" "placing piece 1"
# The map's line, then the piece's.
[ -n "$(sed -n 2p "$folder_a/autosave.log")" ] || fail "A's autosave has no line of the piece"
cp "$folder_a/autosave.log" "$out/placed.log"
sleep 0.3
shot "$board_a" room-a-placed

say "B has the same board"
same=
for _ in $(seq 1 100); do
  cmp -s "$out/placed.log" "$folder_b/autosave.log" 2>/dev/null && { same=1; break; }
  sleep 0.1
done
[ -n "$same" ] || fail "B's autosave is not A's within 10 s (see $out)"

say "B has the map's picture from the room"
sha=$(sha256sum <"$examples/map_hex.jpg" | cut -d ' ' -f 1)
cached=
for _ in $(seq 1 100); do
  [ -f "$folder_b/mapcache/$sha.jpg" ] && { cached=1; break; }
  sleep 0.1
done
[ -n "$cached" ] || fail "no mapcache/$sha.jpg in B's folder within 10 s: $(ls "$folder_b/mapcache" 2>&1)"
[ "$(sha256sum <"$folder_b/mapcache/$sha.jpg" | cut -d ' ' -f 1)" = "$sha" ] || fail "B's copy of the map differs"
[ -e "$folder_b/map_hex.jpg" ] && fail "B's folder has the map of its own"

say "B shows the map"
use b
sleep 0.5
shot "$board_b" room-b-map
# The map's corner, away from the piece, as the picture has it: drawn 1:1 at (16, 16) of the client area.
xdotool mousemove --window "$board_b" 1 1 # no hover mark on the map
sleep 0.2
import -window "$board_b" -crop "200x150+16+$((16 + menu_b))" +repage "$out/shots/room-b-corner.png" 2>/dev/null
convert "$examples/map_hex.jpg" -crop 200x150+0+0 +repage "$out/shots/room-map-corner.png"
differ=$(compare -metric AE -fuzz 12% "$out/shots/room-b-corner.png" "$out/shots/room-map-corner.png" null: 2>&1)
[ "${differ%% *}" -lt 300 ] 2>/dev/null || fail "B's board does not show the map ($differ pixels differ)"

# ---------------------------------------------------------------------------------------
say "Ctrl+Z in B takes the placement back in both"
before=$(snapshot)
keys ctrl+z
wait_saved "$before" "Ctrl+Z in B"
back=
for _ in $(seq 1 100); do
  if cmp -s "$out/before-piece.log" "$folder_a/autosave.log" && cmp -s "$folder_a/autosave.log" "$folder_b/autosave.log"; then
    back=1
    break
  fi
  sleep 0.1
done
[ -n "$back" ] || fail "the autosaves are not both the board before the placement after Ctrl+Z in B"
shot "$board_b" room-b-undone

# ---------------------------------------------------------------------------------------
say "both end with Escape"
use a
end_with_escape "in A"
pid_a=
use b
end_with_escape "in B"
pid_b=
echo "two programs shared one room's board, its map picture and its undo"
exit 0
