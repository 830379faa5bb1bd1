#!/bin/sh
# The other-apps list end to end, from the command line: the developer splash asks a loopback server for the
# list and its pictures; "moreapps.txt" then lists exactly the entries whose pictures came with a 2xx reply
# and decode, the pictures lie beside it, and nothing is written outside the documents folder; the catalogue
# opened by name shows them.
#   moreapps_check.sh GAME SERVER PICTURE WORKDIR
set -eu
. "$(dirname "$0")/start_server.sh"
game=$1 server=$2 picture=$3 work=$4
rm -rf "$work"
mkdir -p "$work/site" "$work/out/documents" "$work/shots"
cp "$picture" "$work/site/tile.png"
printf '<html>sorry</html>' > "$work/site/page.html"
list='{"apps": [{"image": "here.png", "scheme": "vendarohere"}, {"image": "gone.png", "scheme": "vendarogone"},
                {"image": "broken.png", "scheme": "vendarobroken"}, {"image": "../escape.png", "scheme": "vendaroescape"},
                {"image": "/etc/x", "scheme": "vendaroroot"}, {"image": "a/b.png", "scheme": "vendarosub"}],
       "ads": [{"image": "ad.png", "type": "link", "link": "https://shop.example.org/"},
               {"image": "errorpage.png", "type": "app", "scheme": "vendaroerror"}]}'
printf '%s' "$list" > "$work/site/list.json"
cat > "$work/site/table.json" <<JSON
{"/serverapis/moreapps/update.php?version=1": {"status": 200, "file": "list.json"},
 "/serverapis/moreapps/here.png": {"status": 200, "file": "tile.png"},
 "/serverapis/moreapps/broken.png": {"status": 500, "file": "tile.png"},
 "/serverapis/moreapps/../escape.png": {"status": 200, "file": "tile.png"},
 "/serverapis/moreapps/ad.png": {"status": 200, "file": "tile.png"},
 "/serverapis/moreapps/errorpage.png": {"status": 200, "file": "page.html"}}
JSON
start_server "$work/site/table.json" 60 "$work/address"
docs="$work/out/documents"
"$game" --headless --scene scene.publisherTest --server "$address" --seconds 10 --documents "$docs" > "$work/run.log"
listed=$(grep -o '"image":"[^"]*"' "$docs/moreapps.txt" | tr '\n' ' ')
expected='"image":"moreapps_here.png" "image":"moreapps_ads_ad.png" '
[ "$listed" = "$expected" ] || { echo "moreapps.txt lists: $listed"; cat "$docs/moreapps.txt"; exit 1; }
cmp "$docs/moreapps_here.png" "$work/site/tile.png"
cmp "$docs/moreapps_ads_ad.png" "$work/site/tile.png"
found=$(cd "$work/out" && find . -type f | sort | tr '\n' ' ')
want='./documents/data.txt ./documents/moreapps.txt ./documents/moreapps_ads_ad.png ./documents/moreapps_here.png ./documents/options.txt '
[ "$found" = "$want" ] || { echo "files written: $found"; exit 1; }
# The catalogue, opened by name on that folder, shows the two downloaded tiles with the built-in ones.
"$game" --headless --scene module.mMoreApps.mMoreApps --documents "$docs" --screenshots "$work/shots" --seed 1 > "$work/shots.log"
test -s "$work/shots/002-module.mMoreApps.mMoreApps.png"
echo "moreapps.txt: $listed"
