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

# With XLOCK=<file>, each run holds that lock (flock) from before its start to after its end,
# so that other X-server tests on this machine, taking the same lock, keep off its display
# numbers; the wait for the lock is not timed.
hold_x_lock() { if [ -n "${XLOCK:-}" ]; then exec 9>"$XLOCK"; flock 9; fi; }
free_x_lock() { if [ -n "${XLOCK:-}" ]; then flock -u 9; exec 9>&-; fi; }

run() { # rev -> seconds, or "failed" with the tests that failed and the seconds
  local dir="$scratch/clone" start end failed=
  rm -rf "$dir"
  git clone -q --no-hardlinks "$repo" "$dir"
  git -C "$dir" checkout -q "$1"
  local script=scripts/test.sh
  if [ "$what" = run ]; then
    # run.sh as that commit has it, less its last line that starts the window.
    sed '/^exec /d' "$dir/scripts/run.sh" >"$dir/scripts/run-until-start.sh"
    script=scripts/run-until-start.sh
  fi
  hold_x_lock
  start=$(date +%s.%N)
  (cd "$dir" && bash "$script" >"$scratch/$what.log" 2>&1) || failed="failed ($(tr '\n' ' ' <"$dir/build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)) after "
  end=$(date +%s.%N)
  free_x_lock
  [ -x "$dir/build/gearhold" ] || { echo "no program built at $1" >&2; tail -n 20 "$scratch/$what.log" >&2; exit 1; }
  printf '%s' "$failed"
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}'
}

spread() { # numbers... -> "median (min–max)"
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f (%.2f–%.2f)", m, v[1], v[NR]}'
}

b=() a=() r=()
for ((i = 1; i <= pairs; i++)); do
  tb=$(run "$before")
  ta=$(run "$after")
  echo "pair $i: before ${tb} s, after ${ta} s"
  if [[ $tb == failed* || $ta == failed* ]]; then
    echo "  (a side failed: its tests did not pass; not counted)"
    continue
  fi
  b+=("$tb") a+=("$ta") r+=("$(awk -v x="$ta" -v y="$tb" 'BEGIN {printf "%.3f", x / y}')")
done
[ ${#b[@]} -gt 0 ] || { echo "no pair counted" >&2; exit 1; }
echo "before: $(spread "${b[@]}") s"
echo "after:  $(spread "${a[@]}") s"
echo "after/before: $(spread "${r[@]}")"
