#!/usr/bin/env bash
# The ping probe measures what it says: a window that sleeps in a slot for a given time must
# show that time as its longest unanswered one, and a window that never sleeps almost none.
#   check-probe.sh <pingprobe> <slow-slot program>
set -u
if [ "${1:-}" != "--inner" ]; then
  exec xvfb-run -n 170 -a -s '-screen 0 1024x768x24' "$0" --inner "$@"
fi
probe=$2
slow=$3
failed=0
# sleep in the slot (ms), least and most the probe may report (ms)
while read -r sleep least most; do
  "$slow" "$sleep" &
  pid=$!
  figures=$("$probe" --pid "$pid")
  wait "$pid"
  longest=$(sed -E 's/^longest unanswered ([0-9]+) ms.*/\1/' <<<"$figures")
  pings=$(sed -E 's/.*pings ([0-9]+),.*/\1/' <<<"$figures")
  answered=$(sed -E "s/.*answered ([0-9]+),.*/\1/" <<<"$figures")
  echo "slot sleeping $sleep ms: $figures"
  if ! [ "$longest" -ge "$least" ] 2>/dev/null || [ "$longest" -gt "$most" ] || [ "$pings" -lt 100 ] || [ "$answered" -lt $((pings - 5)) ]; then
    echo "FAILED: a slot sleeping $sleep ms showed as $longest ms over $pings pings (expected $least-$most ms)" >&2
    failed=1
  fi
done <<'CASES'
0 0 100
300 290 450
700 690 850
CASES
exit $failed
