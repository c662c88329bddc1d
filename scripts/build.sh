#!/usr/bin/env bash
# Configures and builds into build/<preset> (default: release); further
# arguments name the targets to build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
cmake --preset "$preset" -G Ninja -DQUENDAL_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
