#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its build folder, where the
# example catalogue and map sit beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/gearhold
