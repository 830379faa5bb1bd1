#!/bin/sh
# usage: installed_copy.sh BUILD_DIR BUILD_ASSETS
# Installs the build to a temporary prefix with `cmake --install` and plays a minute of autoplay with the
# installed game, from a folder outside the build tree and with no option naming the assets: it must find the
# installed tree by itself. Without the installed pictures it must miss them, although the build's tree is
# still there; and --assets still points it at another tree.
set -u
build=$1 build_assets=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/vendaro-install-XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "$1"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "the install failed"; }
[ -x "$prefix/bin/vendaro" ] || fail "no $prefix/bin/vendaro"
{ [ -d "$prefix/share/vendaro/images" ] && [ -d "$prefix/share/vendaro/audio" ]; } || fail "no asset tree in $prefix/share/vendaro"
[ ! -e "$prefix/share/vendaro/index.json" ] || fail "the generator's index was installed"

mkdir "$tmp/elsewhere" && cd "$tmp/elsewhere" || exit 1
# play RUN [OPTIONS...]: a minute of autoplay by the installed game, its output in RUN.out.
play() {
  run=$1
  shift
  "$prefix/bin/vendaro" --headless --autoplay --seconds 60 --documents "$tmp/$run" "$@" >"$run.out" 2>&1
}
summary() { grep '^autoplay: ' "$1.out" || echo "(no summary)"; }

play installed || { tail -n 20 installed.out; fail "the installed game failed"; }
summary installed
grep -q '^autoplay: .* 0 assets missing$' installed.out || fail "the installed game missed assets"

rm -rf "$prefix/share/vendaro/images"
if play without-pictures; then fail "the installed game ran without its pictures: it used another tree"; fi
summary without-pictures
grep -q '^autoplay: .* [1-9][0-9]* assets missing$' without-pictures.out || fail "the missing pictures were not told"

play given --assets "$build_assets" || { tail -n 20 given.out; fail "--assets did not take the build's tree"; }
summary given
echo "the installed copy in $prefix plays with its own tree"
