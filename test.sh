#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --test
jobs=$(nproc)
# Compiling takes up to 2 GB a job under the sanitizers: no more jobs than the memory holds (JOBS overrides).
mem_gb=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
build_jobs=${JOBS:-$(( mem_gb / 2 < jobs ? mem_gb / 2 : jobs ))}
(( build_jobs >= 1 )) || build_jobs=1
jobs=${JOBS:-$jobs}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Warnings are errors here (and so in CI), not in a plain build.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENDARO_WERROR=ON >/dev/null
cmake --build build/release -j"$build_jobs"
(cd build/release && ctest --output-on-failure -j"$jobs")
# The window test needs a display: a virtual X server gives it one where xvfb-run is installed.
if command -v xvfb-run >/dev/null 2>&1; then tests/window/run.sh build/release; fi
# The loaders of the saved records under libFuzzer, a few seconds each.
tests/fuzz/run.sh build/release 5

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENDARO_WERROR=ON -DVENDARO_SANITIZE=ON \
      -DVENDARO_BUILD_BENCH=OFF -DVENDARO_GENERATE_ASSETS=OFF \
      -DVENDARO_ASSETS_DIR="$PWD/build/release/assets" -DVENDARO_OTHER_GAME="$PWD/build/release/app/vendaro" >/dev/null
cmake --build build/sanitize -j"$build_jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs")
echo "All tests passed."
