# What bench/test-time.sh and bench/fresh-clone.sh share, sourced by both: a command timed in
# turn on two sides, pair after pair, with the spread of each side and of their ratio.
#
# The script defines run() (a side -> its time in seconds, or "failed … after " and the
# seconds), sets before, after and pairs, and calls run_pairs.

# With XLOCK=<file>, each timed command holds that lock (flock) from before its start to after
# its end, so that other X-server tests on this machine, taking the same lock, keep off its
# display numbers; the wait for the lock is not timed.
hold_x_lock() { if [ -n "${XLOCK:-}" ]; then exec 9>"$XLOCK"; flock 9; fi; }
free_x_lock() { if [ -n "${XLOCK:-}" ]; then flock -u 9; exec 9>&-; fi; }

# timed <folder> <build folder> <command...>: runs the command in the folder, its output to
# nowhere, and prints its seconds; when it fails, "failed (<the tests that failed>) after "
# before them.
timed() {
  local dir=$1 build=$2 start end failed=
  shift 2
  hold_x_lock
  start=$(date +%s.%N)
  (cd "$dir" && "$@" >/dev/null 2>&1) ||
    failed="failed ($(tr '\n' ' ' <"$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)) after "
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

# Prints each pair, then median (min–max) of each side and of the ratio after/before over the
# pairs where both sides passed.
run_pairs() {
  local b=() a=() r=() i tb ta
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
}
