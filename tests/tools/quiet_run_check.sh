#!/bin/sh
# An ordinary run asks no server anything: the outreach services (the other-apps list, the advert box, the
# share buttons, the game network, push registration) are started by no screen. The game runs headless for
# half a minute of play pointed at a loopback server that counts the requests it has, and the server has had
# none. To show that the count can see a request, the splash's developer variant (which fetches the
# other-apps list) is run against the same server afterwards, and must have asked it.
#   quiet_run_check.sh GAME SERVER WORKDIR
set -eu
. "$(dirname "$0")/start_server.sh"
game=$1 server=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
printf '{}' > "$work/table.json"
start_server "$work/table.json" 120 "$work/requests"
# The server prints each request within 20 ms of answering it; the game waits for every answer before it ends.
count() { sleep 0.3; tail -n +2 "$work/requests" | wc -l; }

"$game" --headless --seconds 30 --server "$address" --documents "$work/ordinary" > "$work/ordinary.log"
ordinary=$(count)
[ "$ordinary" -eq 0 ] || { echo "an ordinary run sent $ordinary requests:"; tail -n +2 "$work/requests"; exit 1; }

"$game" --headless --scene scene.publisherTest --seconds 10 --server "$address" --documents "$work/developer" \
  > "$work/developer.log"
asked=$(count)
[ "$asked" -gt 0 ] || { echo "the developer splash's requests were not counted"; exit 1; }
echo "ordinary run: 0 requests; developer splash: $asked"
