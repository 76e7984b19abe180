#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the whole test suite there (the form tests offscreen, the program itself under Xvfb).
# Any sanitizer report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${JOBS:-4}
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGEARHOLD_SANITIZE=ON
ninja -C build-asan -j"$jobs"
cd build-asan
ctest --output-on-failure --parallel "$jobs"
