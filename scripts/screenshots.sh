#!/usr/bin/env bash
# Pictures of the main window (German and English) and the about box under a virtual X
# server: docs/main-de.png, docs/main-en.png, docs/about.png, docs/firmware.png and others.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
cmake --build "$build" -j2 --target take_screenshots
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/take_screenshots" docs
ls -l docs/main-de.png docs/main-en.png docs/about.png

cmake --build "$build" -j2 --target live_screenshots
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/gui/live_screenshots" docs
ls -l docs/operation-*.png docs/io-vkl-*.png docs/io-qra-*.png docs/status-*.png
cmake --build "$build" -j2 --target card_screenshots
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/card_screenshots" docs
ls -l docs/card-programs.png docs/card-format.png
cmake --build "$build" -j2 --target firmware_screenshots
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/firmware_screenshots" docs
ls -l docs/firmware.png
cmake --build "$build" -j2 --target power_screenshots
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/power_screenshots" docs
ls -l docs/power-stage.png docs/password.png
