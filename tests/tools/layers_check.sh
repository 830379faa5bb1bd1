#!/bin/sh
# The layers of the tree include only downwards. From the bottom: engine/ (the platform layer), source/ (the
# catalogue, the lesson map and the palettes), plugin/, class/ (the framework), module/ (the outreach
# services), scene/, retired/ and app/ (the executable). A file of a folder may include its own folder's
# files and those of the folders below it, never one above; every include that breaks that is printed.
#   layers_check.sh TREE
set -eu
tree=$1
order="engine source plugin class module scene retired app"
bad=0
below=""
for layer in $order; do
  allowed="$below $layer"
  # Every project include of the layer's files, as "file: folder".
  found=$(grep -rnoE '^#include "[a-z]+/' "$tree/$layer" --include='*.cpp' --include='*.hpp' --include='*.inc' |
          sed -E 's|^'"$tree"'/||; s|:[0-9]+:#include "| |; s|/$||')
  while read -r file folder; do
    [ -n "$file" ] || continue
    case " $allowed " in
      *" $folder "*) ;;
      *) echo "$file includes $folder/, a layer above $layer/"; bad=1 ;;
    esac
  done <<LIST
$found
LIST
  below="$allowed"
done
[ $bad -eq 0 ] && echo "every include points down the layers"
exit $bad
