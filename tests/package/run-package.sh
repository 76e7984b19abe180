#!/usr/bin/env bash
# Builds the .deb with cpack, unpacks it with dpkg -x into a scratch root and starts the
# program from there as the desktop does: the desktop entry's Exec line, with the unpacked
# usr/games (where Debian puts games) first on the PATH and HOME a fresh folder. lintian must
# find nothing to warn about in the package. As after `apt install`, the program's
# folder is not writable for the user who runs it (the unpacked tree is root's and the program
# runs as nobody when this runs as root, as in CI; otherwise the tree is made read-only), so
# the program must make ~/.local/share/gearhold, copy the example catalogue and map into it,
# come up with its board window (of the desktop entry's class, with the program's icon) and
# end on Escape, leaving its own folder as it was.
# Usage: run-package.sh <cpack> <build folder> [<folder for the screenshot>]
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
  # Inside the X server: the Exec line, the board window, Escape.
  root=$2 home=$3 runtime=$4 out=$5 exec_line=$6
  read -r -a command <<<"$exec_line"
  run=(env -i "DISPLAY=$DISPLAY" "HOME=$home" "XDG_RUNTIME_DIR=$runtime" "PATH=$root/usr/games:/usr/bin:/bin"
    LANG=C.UTF-8)
  if [ "$(id -u)" -eq 0 ]; then
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
  fi
  # The X server itself gone under the test (it has died under a busy machine now and then, the
  # program then saying that its connection broke) is not the program's failure: exit 75 asks
  # the outer part for one more start in a new server.
  server_gone() {
    if ! xdpyinfo >/dev/null 2>&1; then
      echo "the X server went away under the test" >&2
      kill "$pid" 2>/dev/null
      exit 75
    fi
  }
  "${run[@]}" "${command[@]}" &
  pid=$!
  win=
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name 'Gearhold Ver' 2>/dev/null | head -n 1) || true
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    server_gone
    echo "the board window did not come up from the unpacked package" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.3
  import -window root "$out/installed-board.png" 2>/dev/null || true
  # The window belongs to the desktop entry and shows the program's own icon.
  props=$(xprop -id "$win" WM_CLASS _NET_WM_ICON 2>/dev/null | head -n 2) || server_gone
  if ! grep -q '^WM_CLASS(STRING) = "gearhold", "gearhold"$' <<<"$props" ||
    ! grep -q '^_NET_WM_ICON(CARDINAL) =[[:space:]]*Icon' <<<"$props"; then
    echo "the board window lacks the desktop entry's class or the icon: $props" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  # The press ends the program, so sending the release finds the window gone: not a failure.
  xdotool key --window "$win" Escape 2>/dev/null || true
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      if wait "$pid"; then
        exit 0
      fi
      server_gone
      echo "the program ended with a failure status" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "the program did not end on Escape" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi

cpack=$1
build=$2
out=${3:-$build}
mkdir -p "$out"

fail() {
  echo "$*" >&2
  exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/gearhold-package.XXXXXX")
cleanup() {
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# The user the program runs as must reach the unpacked tree and own its HOME.
chmod 755 "$scratch"
root=$scratch/root
home=$scratch/home
runtime=$scratch/runtime
mkdir -p "$root" "$home" "$runtime"
chmod 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$runtime"
fi

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/pkg/gearhold_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single gearhold_*.deb"
deb=${debs[0]}
echo "built $(basename "$deb")"

# What the package declares and holds.
[ "$(dpkg-deb -f "$deb" Package)" = gearhold ] || fail "the package is not named gearhold"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6widgets6*) ;;
  *) fail "Depends lacks the Qt Widgets library: $depends" ;;
esac
contents=$(dpkg-deb -c "$deb")
for path in ./usr/lib/games/gearhold/gearhold ./usr/lib/games/gearhold/GHUD.txt ./usr/lib/games/gearhold/map_hex.jpg \
  ./usr/share/applications/gearhold.desktop ./usr/share/icons/hicolor/48x48/apps/gearhold.png \
  ./usr/share/icons/hicolor/256x256/apps/gearhold.png ./usr/share/man/man6/gearhold.6.gz \
  ./usr/share/doc/gearhold/copyright ./usr/share/doc/gearhold/changelog.gz \
  ./usr/lib/games/gearhold/translations/gearhold_en.qm; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
grep -q ' ./usr/games/gearhold -> ../lib/games/gearhold/gearhold$' <<<"$contents" ||
  fail "the package lacks the link usr/games/gearhold -> ../lib/games/gearhold/gearhold"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

# No error and no warning from lintian (its informational and pedantic notes are not asked for).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh brings it)"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || {
  grep -v '^running with root privileges' "$scratch/lintian.log" >&2
  fail "lintian reports errors or warnings on $(basename "$deb")"
}
echo "lintian: no errors, no warnings"

dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/gearhold.desktop" || fail "the unpacked desktop entry is not valid"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/gearhold.desktop" | head -n 1)
# Field codes would stand for files handed over by the desktop; a start from the menu has none.
exec_line=$(sed -E 's/ ?%[fFuUdDnNickvm]//g' <<<"$exec_line")
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"

lib=$root/usr/lib/games/gearhold
# The installed program finds its English translation beside itself.
help=$(LANG=C.UTF-8 "$lib/gearhold" --lang en --help | head -n 1)
[ "$help" = "Usage: gearhold [--help] [--version]" ] || fail "the installed program speaks no English: $help"
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$lib"
fi
before=$(ls -A "$lib")

# Displays from 120 up are this test's own: xvfb-run does not wait for its server to end, so
# the next X test could otherwise reach the dying server of the one before on the same number.
status=0
for attempt in 1 2; do
  status=0
  xvfb-run -n 120 -a -s '-screen 0 1280x1024x24 -dpi 96 -ac' "$0" --inner "$root" "$home" "$runtime" "$out" "$exec_line" ||
    status=$?
  [ "$status" -eq 75 ] && [ "$attempt" -eq 1 ] || break
  echo "starting once more in a new X server"
done
[ "$status" -eq 0 ] || fail "starting \"$exec_line\" from the unpacked package failed"
echo "the desktop entry's \"$exec_line\" brought up the board window and Escape ended it"

data=$home/.local/share/gearhold
for name in GHUD.txt map_hex.jpg; do
  cmp -s "$lib/$name" "$data/$name" || fail "the example $name was not copied into $data"
done
[ "$(ls -A "$lib")" = "$before" ] || fail "the program wrote into its installed folder: $(ls -A "$lib")"
echo "the examples were copied into ~/.local/share/gearhold and the installed folder stayed as it was"
