#!/usr/bin/env bash
# Starts the real program in a real X server, waits for its board window, takes a
# screenshot and closes the window with Escape. Fails when the window does not come up or
# the program does not end.
set -u
if [ "${1:-}" != "--inner" ]; then
  # Displays from 110 up are this test's own: xvfb-run does not wait for its server to end, so
  # the next X test could otherwise reach the dying server of the one before on the same number.
  exec xvfb-run -n 110 -a -s '-screen 0 1280x1024x24 -dpi 96' "$0" --inner "$@"
fi
program=$2
out=${3:-.}
mkdir -p "$out"

inner() {
  "$program" &
  pid=$!
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name 'Gearhold Ver' >/dev/null 2>&1; then
      break
    fi
    sleep 0.1
  done
  win=$(xdotool search --onlyvisible --name 'Gearhold Ver' 2>/dev/null | head -n 1)
  if [ -z "$win" ]; then
    echo "the board window did not come up" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.5
  import -window root "$out/board.png" 2>/dev/null || true
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key --window "$win" Escape
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "board window came up and Escape ended the program"
      exit 0
    fi
    sleep 0.1
  done
  echo "the program did not end on Escape" >&2
  kill "$pid" 2>/dev/null
  exit 1
}
inner
