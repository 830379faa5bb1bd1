#!/usr/bin/env bash
# Runs the window test under a virtual X server. Usage: tests/window/run.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder}
exec xvfb-run -a -s "-screen 0 1024x768x24" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  "$build/tests/test_window" --gtest_brief=1
