# What the picture scripts share, sourced inside their X server once `out` is set: a scratch
# folder with a settings folder of its own, openbox running until the script ends, and
# reduce_colours, which turns the pictures matching a pattern into 255-colour PNGs small enough
# for the repository.
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "${wm:-}" 2>/dev/null || :; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
# shellcheck source=../e2e/start-openbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start-openbox.sh"
start_openbox "$work" || exit 1

reduce_colours() { # pattern
  for shot in "$out"/$1; do
    convert "$shot" -dither None -colors 255 "PNG8:$shot"
  done
}
