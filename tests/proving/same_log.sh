#!/bin/sh
# usage: same_log.sh VENDARO [OTHER_VENDARO]
# A headless autoplay on a fixed seed, run twice (and once more by another build of the game, when given),
# each time with fresh saved files: the logs of scene changes, sounds started and saves must be equal.
set -u
run() {
  rm -rf "$2" "$2.log"
  if ! "$1" --headless --autoplay --seed 7 --seconds 900 --documents "$2/documents" --log "$2.log" >"$2.out" 2>&1; then
    tail -n 20 "$2.out"
    echo "the autoplay of $1 failed"
    exit 1
  fi
}
same() {
  if ! cmp -s "$1" "$2"; then
    diff "$1" "$2" | head -n 20
    echo "$1 and $2 differ"
    exit 1
  fi
}
run "$1" same-log-a
run "$1" same-log-b
same same-log-a.log same-log-b.log
if [ -n "${2:-}" ]; then
  run "$2" same-log-other
  same same-log-a.log same-log-other.log
fi
lines=$(wc -l <same-log-a.log)
[ "$lines" -gt 100 ] || { echo "the log has only $lines lines"; exit 1; }
grep -q ' sound ' same-log-a.log && grep -q ' save ' same-log-a.log || { echo "the log has no sounds or saves"; exit 1; }
echo "same log, $lines lines${2:+, in both builds}"
