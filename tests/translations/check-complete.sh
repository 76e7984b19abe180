#!/usr/bin/env bash
# Fails when a source text has no English translation or the translation file keeps an entry
# the sources no longer have: lupdate reads the sources into a copy of the .ts, and the copy
# must hold no unfinished, vanished or obsolete entry.
#   check-complete.sh LUPDATE SOURCE_FOLDER TS_FILE WORK_FOLDER
set -euo pipefail
lupdate=$1 sources=$2 ts=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
copy=$work/$(basename "$ts")
cp "$ts" "$copy"
"$lupdate" -locations none -no-ui-lines "$sources" -ts "$copy" >"$work/lupdate.out" 2>&1 || {
  cat "$work/lupdate.out"
  exit 1
}
status=0
for kind in unfinished vanished obsolete; do
  count=$(grep -c "type=\"$kind\"" "$copy" || true)
  if [ "$count" -ne 0 ]; then
    echo "$count $kind translation(s) in $(basename "$ts"):"
    # The source text of each, as a translator would look for it.
    grep -B3 "type=\"$kind\"" "$copy" | grep -o '<source>.*</source>' | sed 's/^/  /' | head -50
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "every source text has its translation in $(basename "$ts")"
exit $status
