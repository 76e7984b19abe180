#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the real program under Xvfb too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)"
