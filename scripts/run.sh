#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program alone, and starts it from
# its build folder, where the example catalogue and map sit beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --program
bash scripts/build.sh --program
exec build/gearhold
