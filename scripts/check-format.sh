#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what the project's .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter not found (Debian package clang-format)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
bad=0
for f in "${files[@]}"; do
  if ! "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f" >&2
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "check-format: run '$formatter -i' on the files above" >&2
fi
exit "$bad"
