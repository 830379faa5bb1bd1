#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need, on Debian 12: everything
# the two commands (run.sh and test.sh) call beyond what a minimal Debian has (bash, coreutils, grep, sed,
# mawk, diffutils, findutils, util-linux). Packages go in without their recommendations, so whatever a
# package only recommends and we use is named here. Quick when everything is already there: it only asks dpkg.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libgl1-mesa-dri libegl-mesa0
  flite festival festvox-us-slt-hts lame sox libsox-fmt-all
  fonts-comic-neue fonts-dejavu-core fonts-noto-color-emoji
)
# Extra tools only the test command needs: a virtual X server and a pointer driver for the window test;
# clang for the fuzzers and for building with a second compiler, with its runtime libraries (libFuzzer and
# the sanitizers), which clang only recommends; the speech recogniser and its US English model for the voice
# check, and the pitch tracker it measures the voice's pitch with; GNU time for the memory a run took.
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth xdotool clang libclang-rt-dev libpocketsphinx-dev pocketsphinx-en-us libaubio-dev time)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then sudo_cmd=(sudo); else
    echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/vendaro-apt.log 2>&1 \
  || { cat /tmp/vendaro-apt.log >&2; exit 1; }
