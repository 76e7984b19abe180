# openbox in the background of a script's X server, its pid in `wm`; sourced by the scripts that
# show windows under it. A window mapped while openbox is still starting stays unmapped: the
# start waits (5 s at most) until openbox runs its startup command, which leaves a file in the
# folder given.
start_openbox() { # folder
  command -v openbox >/dev/null || { echo "openbox is not installed" >&2; return 1; }
  rm -f "$1/openbox.ready"
  openbox --sm-disable --startup "touch $1/openbox.ready" >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # for the caller, which ends openbox with its script
  wm=$!
  for _ in $(seq 1 100); do
    [ -f "$1/openbox.ready" ] && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}
