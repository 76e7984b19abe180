#!/usr/bin/env bash
# Two copies of the real program in one program folder, in a real X server: the second keeps
# its autosave under a name of its own and says so once, the first's files stay as they were;
# after the first is killed (a crash), its lock does not hold up the next start, and the
# previous games are still there, newest first.
set -u
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 140 -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
out=$3

rm -rf "$out"
mkdir -p "$out/home"
out=$(cd "$out" && pwd)
folder="$out/folder"
mkdir -p "$folder"
cp "$program" "$folder/gearhold"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
export XDG_RUNTIME_DIR="$out/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8
# The C locale gives the described Japanese windows; no other setting may name a language.
unset LANGUAGE LC_ALL LC_MESSAGES
board_title='Gearhold Ver\.1\.21β'
pids=()

fail() {
  echo "FAILED: $*" >&2
  import -window root "$out/failure.png" 2>/dev/null
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  exit 1
}
# The first line of a file (without its CR LF), or "none".
first_line() { [ -f "$1" ] && head -n 1 "$1" | tr -d '\r' || echo none; }
wait_line() { # file, expected first line
  for _ in $(seq 1 100); do
    [ "$(first_line "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$(basename "$1") begins with '$(first_line "$1")', not '$2'"
}
# Starts a copy in the folder and sets `win` to its board window, the newest one.
start() {
  local before id
  before=$(xdotool search --onlyvisible --name "^$board_title$" 2>/dev/null | sort)
  (cd "$folder" && exec ./gearhold) >>"$out/programs.txt" 2>&1 &
  pids+=($!)
  win=
  for _ in $(seq 1 100); do
    id=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name "^$board_title$" 2>/dev/null | sort) | head -n 1)
    if [ -n "$id" ]; then
      sleep 0.3
      win=$id
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# A key through the X server's own input, to the window given the focus first.
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key "$2"
}
# Waits until program number $1 (0, 1, 2 in start order) has ended.
wait_ended() {
  for _ in $(seq 1 50); do
    kill -0 "${pids[$1]}" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "program $1 did not end on Escape"
}
# The next-turn button, in the board window's own coordinates (its client area under the menu bar).
next_turn() {
  local menu
  menu=$(( $(xwininfo -id "$1" | awk '/Height:/ {print $2}') - 640 ))
  xdotool mousemove --window "$1" 820 $((256 + 8 + menu)) click 1
}

printf 'NO_MAP_FILE,9\r\n' >"$folder/autosave.log" # the game of a run before

start || fail "the first board window did not come up"
a=$win
next_turn "$a"
wait_line "$folder/autosave.log" "NO_MAP_FILE,1"
[ "$(first_line "$folder/autosave.prev.log")" = "NO_MAP_FILE,9" ] || fail "the previous game was not kept aside"

start || fail "the second board window did not come up"
b=$win
next_turn "$b"
box=
for _ in $(seq 1 50); do
  box=$(xdotool search --onlyvisible --name '^自動保存$' 2>/dev/null | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the second program did not say where it keeps its board"
sleep 0.3
import -window root "$out/second-program.png" 2>/dev/null
press "$box" Return
wait_line "$folder/autosave.2.log" "NO_MAP_FILE,1"
next_turn "$b"
wait_line "$folder/autosave.2.log" "NO_MAP_FILE,2"
xdotool search --onlyvisible --name '^自動保存$' >/dev/null 2>&1 && fail "the second program said it twice"
[ "$(first_line "$folder/autosave.log")" = "NO_MAP_FILE,1" ] || fail "the second program wrote the first's autosave"
[ "$(first_line "$folder/autosave.prev.log")" = "NO_MAP_FILE,9" ] || fail "the second program moved the first's previous game"
[ -e "$folder/autosave.prev2.log" ] && fail "the second program moved the first's files"

# The first one crashes; the second ends. The next start takes the usual name again.
kill -9 "${pids[0]}"
{ wait "${pids[0]}"; } 2>/dev/null
press "$b" Escape
wait_ended 1
start || fail "the board window after the crash did not come up"
c=$win
next_turn "$c"
next_turn "$c"
wait_line "$folder/autosave.log" "NO_MAP_FILE,2"
xdotool search --onlyvisible --name '^自動保存$' >/dev/null 2>&1 && fail "a crashed run's lock held up the next start"
[ "$(first_line "$folder/autosave.prev.log")" = "NO_MAP_FILE,1" ] || fail "the crashed run's board is not the previous one"
[ "$(first_line "$folder/autosave.prev2.log")" = "NO_MAP_FILE,9" ] || fail "the game before it is gone"
press "$c" Escape
wait_ended 2
echo "two programs kept their own autosaves; a crashed run's lock held nothing up"
exit 0
