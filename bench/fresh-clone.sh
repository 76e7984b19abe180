#!/usr/bin/env bash
# Times the README's start command on fresh clones of two commits, in turn: what run.sh does
# up to starting the window (its install step, then its build), from a clone with nothing
# built; with --test the README's test command instead, test.sh whole (install, format check,
# build, every test). The Debian packages are taken as already installed on both sides.
#
#   bench/fresh-clone.sh [--test] BEFORE_REV AFTER_REV [pairs]
#
# Prints each run, then median (min–max) of each side and of the ratio AFTER/BEFORE.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
what=run
if [ "${1:-}" = --test ]; then
  what=test
  shift
fi
before=$1
after=$2
pairs=${3:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=pairs.sh
source "$repo/bench/pairs.sh"

run() { # rev -> seconds, or "failed" with the tests that failed and the seconds
  local dir="$scratch/clone" script=scripts/test.sh
  rm -rf "$dir"
  git clone -q --no-hardlinks "$repo" "$dir"
  git -C "$dir" checkout -q "$1"
  if [ "$what" = run ]; then
    # run.sh as that commit has it, less its last line that starts the window.
    sed '/^exec /d' "$dir/scripts/run.sh" >"$dir/scripts/run-until-start.sh"
    script=scripts/run-until-start.sh
  fi
  timed "$dir" "$dir/build" bash "$script"
  [ -x "$dir/build/gearhold" ] || { echo "no program built at $1" >&2; exit 1; }
}

run_pairs
