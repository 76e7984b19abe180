# A desktop of the test's own inside its X server, for the scripts that drive the real program;
# sourced once `out` is an absolute folder.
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
