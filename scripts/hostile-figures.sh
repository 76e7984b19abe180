#!/usr/bin/env bash
# Runs the hostile-files test several times and prints, for each case, the longest time the
# window did not answer and the peak memory it took: minimum, median and maximum over the runs.
# Usage: scripts/hostile-figures.sh [runs [at-once [case]]]   (after a build; 5 runs unless told)
# With at-once above 1, each run starts that many copies of the test together, for figures
# under load (each copy counts as a run); a case name runs that case alone.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
together=${2:-1}
only=()
[ -n "${3:-}" ] && only=("hostileFile:$3")
test=build/tests/boardlog/HostileFiles_test
for ((i = 0; i < runs; ++i)); do
  for ((j = 0; j < together; ++j)); do
    # A failing case still prints its figures; the test's verdict is not what is asked here.
    (QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "$test" "${only[@]}" 2>/dev/null | grep 'longest unanswered' || true) &
  done
  wait
done | sed -E 's/.*hostileFile\((.*)\) longest unanswered ([0-9]+) ms, peak memory \+([0-9]+) MB/\1\t\2\t\3/' |
  sort -t$'\t' -k1,1 -s | awk -F'\t' -v runs="$((runs * together))" '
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
