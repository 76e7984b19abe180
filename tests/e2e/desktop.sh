# A desktop of the test's own inside its X server, for the scripts that drive the real program,
# and the helpers that find and focus its windows; sourced once `out` is an absolute folder.
# A home of its own: the file dialog keeps its history there, and nothing of the tester's shows.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
export XDG_RUNTIME_DIR="$out/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8
# The C locale gives the described Japanese windows; no other setting may name a language.
unset LANGUAGE LC_ALL LC_MESSAGES
# Under a window manager, as on a desktop: the windows get their frames, placement and focus
# from it (scripts/install-deps.sh brings openbox).
# shellcheck source=start-openbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/start-openbox.sh"
start_openbox "$out" || exit 1

# The visible window whose whole name matches, once it is there: its id printed, or a failure
# after the tries, a tenth of a second each (10 s unless told).
wait_window() { # name [tries]
  local id
  for _ in $(seq 1 "${2:-100}"); do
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
focus() { xdotool windowfocus --sync "$1" 2>/dev/null; sleep 0.1; }
