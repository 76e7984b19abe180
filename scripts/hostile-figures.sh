#!/usr/bin/env bash
# Runs the hostile-files test several times and prints, for each case, the longest time the
# window did not answer and the peak memory it took: minimum, median and maximum over the runs.
# Usage: scripts/hostile-figures.sh [runs] [--real]   (after a build; 5 runs unless told)
#   without --real: the board window's forms in-process (tests/boardlog/HostileFiles_test)
#   with --real: the real program under Xvfb, its window pinged from outside
#                (tests/hostile/run-hostile.sh; the ordinary_* rows are ordinary files)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
real=
for arg in "$@"; do
  if [ "$arg" = --real ]; then real=1; else runs=$arg; fi
done
once() {
  if [ -n "$real" ]; then
    local scratch
    scratch=$(mktemp -d)
    tests/hostile/run-hostile.sh build/gearhold build/tests/hostile/pingprobe examples "$scratch/run" 2> >(grep FAILED >&2) |
      grep '^case ' | sed -E 's/^case ([^:]*): longest unanswered ([0-9]+) ms, peak memory \+([0-9]+) MB.*/\1\t\2\t\3/' ||
      true # a failed case says so on standard error; the other runs still count
    rm -rf "$scratch"
  else
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 build/tests/boardlog/HostileFiles_test 2>/dev/null | grep 'longest unanswered' |
      sed -E 's/.*hostileFile\((.*)\) longest unanswered ([0-9]+) ms, peak memory \+([0-9]+) MB/\1\t\2\t\3/'
  fi
}
for ((i = 0; i < runs; ++i)); do
  once
done |
  sort -t$'\t' -k1,1 -s | awk -F'\t' -v runs="$runs" '
    function spread(list,   n, a, i, j, t) {
      n = split(list, a, " ")
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
      return a[1] "/" a[int((n + 1) / 2)] "/" a[n]
    }
    { stall[$1] = stall[$1] " " $2; peak[$1] = peak[$1] " " $3; if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
    END {
      printf "%-42s %-22s %s\n", "case (" runs " runs)", "unanswered ms min/med/max", "peak MB min/med/max"
      for (i = 1; i <= k; ++i) printf "%-42s %-22s %s\n", order[i], spread(stall[order[i]]), spread(peak[order[i]])
    }'
