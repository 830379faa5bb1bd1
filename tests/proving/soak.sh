#!/bin/sh
# usage: soak.sh VENDARO SECONDS
# The monkey from launch for SECONDS of game time, on a fixed seed and on a seed that changes each day (UTC),
# each with fresh saved files. It fails when the game exits non-zero (a crash, a sanitizer's report, a failed
# assertion, a stuck scene, a count that grew, a missing asset) or prints no summary; the failing seed is
# printed with the command that runs it again.
set -u
vendaro=$1 seconds=$2
status=0
for seed in 1 "$(date -u +%Y%m%d)"; do
  dir=soak-$seed
  rm -rf "$dir"
  "$vendaro" --headless --monkey --seconds "$seconds" --seed "$seed" --documents "$dir/documents" >"$dir.log" 2>&1
  rc=$?
  grep '^monkey: ' "$dir.log" || true
  if [ "$rc" -ne 0 ] || ! grep -q '^monkey: ' "$dir.log"; then
    tail -n 40 "$dir.log"
    echo "soak failed (exit $rc) on seed $seed; again: $vendaro --headless --monkey --seconds $seconds --seed $seed"
    status=1
  fi
done
exit $status
