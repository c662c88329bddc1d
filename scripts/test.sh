#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh release
export QT_QPA_PLATFORM=offscreen
ctest --preset release -j"$(nproc)" --timeout 300
