#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: the release
# build with the desktop program, then the core, simulator and command-line
# tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh release
ctest --preset release -j"$(nproc)" --timeout 300

scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --preset asan -j"$(nproc)" --timeout 300

# Every fuzz target for a short while (QUENDAL_FUZZ_SECONDS, default 20), so
# that a reader that starts to crash or to lose data is caught.
scripts/fuzz.sh "${QUENDAL_FUZZ_SECONDS:-20}"
