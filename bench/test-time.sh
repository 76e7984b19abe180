#!/usr/bin/env bash
# Times the README's test command (bash scripts/test.sh) in two checkouts of the project, in
# turn, so that both sides run the same work on the same machine at the same time:
#
#   bench/test-time.sh BEFORE AFTER [pairs]
#
# BEFORE and AFTER are checkouts (git worktree add ../before <commit>). Each is built once
# first (WARMUP=0 leaves that out for trees already built), so the pairs time what test.sh does
# on a built tree: the format check, the up-to-date build and every test. Prints each run, then median (min–max) of each side and of the ratio
# AFTER/BEFORE over the pairs (3 by default).
set -euo pipefail
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
pairs=${3:-3}

if [ "${WARMUP:-1}" != 0 ]; then
  for tree in "$before" "$after"; do
    (cd "$tree" && bash scripts/test.sh >/dev/null 2>&1) || true
  done
fi

# With XLOCK=<file>, each run holds that lock (flock) from before its start to after its end,
# so that other X-server tests on this machine, taking the same lock, keep off its display
# numbers; the wait for the lock is not timed.
hold_x_lock() { if [ -n "${XLOCK:-}" ]; then exec 9>"$XLOCK"; flock 9; fi; }
free_x_lock() { if [ -n "${XLOCK:-}" ]; then flock -u 9; exec 9>&-; fi; }

run() { # tree -> seconds, or "failed" with the tests that failed and the seconds
  local start end failed=
  hold_x_lock
  start=$(date +%s.%N)
  (cd "$1" && bash scripts/test.sh >/dev/null 2>&1) || failed="failed ($(tr '\n' ' ' <"$1/build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)) after "
  end=$(date +%s.%N)
  free_x_lock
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
  b+=("$tb") a+=("$ta") r+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN {printf "%.3f", a / b}')")
done
[ ${#b[@]} -gt 0 ] || { echo "no pair counted" >&2; exit 1; }
echo "before: $(spread "${b[@]}") s"
echo "after:  $(spread "${a[@]}") s"
echo "after/before: $(spread "${r[@]}")"
