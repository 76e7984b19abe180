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

# shellcheck source=pairs.sh
source "$(dirname "$0")/pairs.sh"

run() { # tree -> seconds, or "failed" with the tests that failed and the seconds
  timed "$1" "$1/build" bash scripts/test.sh
}

run_pairs
