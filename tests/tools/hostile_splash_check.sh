#!/bin/sh
# The developer splash against a hostile maker's server (vendaro_hostile_site): it ends normally within its
# time and memory (under MB megabytes at its peak), the other-apps list keeps exactly the good pictures, and
# nothing is written outside the documents folder.
#   hostile_splash_check.sh GAME SERVER SITE MB WORKDIR
set -eu
. "$(dirname "$0")/start_server.sh"
game=$1 server=$2 site=$3 limit=$4 work=$5
rm -rf "$work"
mkdir -p "$work/out/documents"
"$site" "$work/site"
start_server "$work/site/table.json" 120 "$work/address"
docs="$work/out/documents"
# A picture an earlier run stored, under the name the loader once gave "a.png" while it arrived.
cp "$work/site/a.png.new" "$docs/moreapps_a.png.new"
/usr/bin/time -f '%M %e' -o "$work/usage" \
  "$game" --headless --scene scene.publisherTest --server "$address" --documents "$docs" > "$work/run.log"
read -r kilobytes seconds < "$work/usage"
echo "developer splash against a hostile server: $((kilobytes / 1024)) MB at most, $seconds s"
[ "$kilobytes" -lt $((limit * 1024)) ] || { echo "more than $limit MB"; exit 1; }
[ "${seconds%.*}" -lt 30 ] || { echo "more than 30 s"; exit 1; }
listed=$(grep -o '"image":"[^"]*"' "$docs/moreapps.txt" | sed 's/"image":"//; s/"$//' | sort | tr '\n' ' ')
want=$(sort "$work/site/kept.txt" | tr '\n' ' ')
[ "$listed" = "$want" ] || { echo "moreapps.txt lists: $listed"; echo "expected: $want"; exit 1; }
found=$(cd "$work/out" && find . | sort | tr '\n' ' ')
want=". ./documents ./documents/data.txt ./documents/moreapps.txt ./documents/options.txt "
for name in $(sort "$work/site/kept.txt"); do want="$want./documents/$name "; done
want=$(printf '%s' "$want" | tr ' ' '\n' | sort | tr '\n' ' ')
found=$(printf '%s' "$found" | tr ' ' '\n' | sort | tr '\n' ' ')
[ "$found" = "$want" ] || { echo "files written: $found"; echo "expected: $want"; exit 1; }
for name in a.png a.png.new a.png.new.part; do cmp "$work/site/$name" "$docs/moreapps_$name"; done
