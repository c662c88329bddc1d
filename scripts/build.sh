#!/usr/bin/env bash
# Configures and builds into build/<preset> (default: release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
cmake --preset "$preset" -G Ninja -DQUENDAL_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
