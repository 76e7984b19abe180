#!/usr/bin/env bash
# Configures and builds the program and its tests into build/; with --program only the
# program (the gearhold target, the examples copied beside it), configured without the tests
# when build/ is new, so the packages of scripts/install-deps.sh --program are enough.
#   scripts/build.sh [--program] [cmake options for a new build/]
set -euo pipefail
cd "$(dirname "$0")/.."
program=
if [ "${1:-}" = --program ]; then
  program=1
  shift
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
  tests=ON
  [ -n "$program" ] && tests=OFF
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEARHOLD_TESTS="$tests" "$@"
elif [ -z "$program" ] && grep -q '^GEARHOLD_TESTS:BOOL=OFF$' build/CMakeCache.txt; then
  # build/ was made by scripts/run.sh for the program alone; the tests are wanted now.
  cmake -S . -B build -DGEARHOLD_TESTS=ON
fi
if [ -n "$program" ]; then
  cmake --build build --parallel "$(nproc)" --target gearhold
else
  cmake --build build --parallel "$(nproc)"
fi
