#!/usr/bin/env bash
# Builds the record loaders' fuzz targets with clang's libFuzzer and runs each for a few seconds.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]
# The loaders, the JSON and the file code are built here with coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer; the rest of the game comes from BUILD_DIR's libraries. A failing input is kept
# in BUILD_DIR/fuzz/ and printed with the command that runs it again.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-5}
out=$build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.
       $(pkg-config --cflags sdl2))
sources=(class/classFunction/records.cpp class/classFunction/table_files.cpp engine/json.cpp engine/files.cpp)
libs=("$build/libvendaro_game.a" "$build/libvendaro_catalogue.a" "$build/engine/libvendaro_engine.a"
      $(pkg-config --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf) -lcurl -lpthread)
for src in "${sources[@]}"; do
  obj=$out/$(basename "$src" .cpp).o
  clang++ "${flags[@]}" -c "$src" -o "$obj"
done
for target in options data; do
  clang++ "${flags[@]}" "tests/fuzz/${target}_fuzz.cpp" "$out"/{records,table_files,json,files}.o "${libs[@]}" \
    -o "$out/${target}_fuzz"
  corpus=$out/corpus-$target
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/$target/* "$corpus/"
  echo "fuzzing the loader of the $target record for $seconds s"
  if ! (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
        -artifact_prefix="$out/${target}-" "$corpus" >"$out/${target}.log" 2>&1); then
    tail -n 40 "$out/${target}.log"
    echo "the $target loader failed; again: $out/${target}_fuzz $out/${target}-crash-*"
    exit 1
  fi
  grep -E '^(#[0-9]+|Done)' "$out/${target}.log" | tail -n 1
done
