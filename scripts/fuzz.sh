#!/usr/bin/env bash
# Builds the whole tree with clang into build-fuzz/ (the program, the tests, the benchmarks and
# the libFuzzer targets, all under AddressSanitizer and UndefinedBehaviorSanitizer), then fuzzes
# each target for the given seconds (30 unless told), all at once, over its seeds in
# fuzz/corpus/<name> and the kept findings in fuzz/regressions/<name>.
#   scripts/fuzz.sh [seconds]
# The repository's folders are only read: what the fuzzer finds new goes to a scratch folder
# that is removed at the end. An input that crashes, hangs or leaks fails the script; it is kept
# in build-fuzz/fuzz/findings/<name>/ and its path printed, to be copied into
# fuzz/regressions/<name>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
case $seconds in
  '' | *[!0-9]*)
    echo "usage: scripts/fuzz.sh [seconds]" >&2
    exit 2
    ;;
esac
bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DGEARHOLD_FUZZ=ON -DGEARHOLD_TESTS=ON -DGEARHOLD_BENCH=ON
ninja -C build-fuzz

targets=(numbers settings catalog boardlog grid record)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings=$PWD/build-fuzz/fuzz/findings
# Leaks in Qt's own caches are not ours, as in the sanitized test run.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
pids=()
for name in "${targets[@]}"; do
  mkdir -p "$scratch/$name" "$findings/$name"
  # A single input taking 20 s is a hang, not a slow case.
  build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$findings/$name/" "$scratch/$name" "fuzz/corpus/$name" "fuzz/regressions/$name" \
    >"$scratch/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$name: $(grep -m1 -E '^stat::number_of_executed_units' "$scratch/$name.log" | sed 's/.*: *//') runs in ${seconds} s, no failure"
  else
    failed=1
    echo "fuzz_$name: FAILED; its output:"
    cat "$scratch/$name.log"
    grep -h 'Test unit written to' "$scratch/$name.log" | sed "s/.*Test unit written to /fuzz_$name: failing input /" || true
  fi
done
exit "$failed"
