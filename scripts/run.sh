#!/usr/bin/env bash
# Sets up, builds and starts Quendal-Vode. Without a --port of a real
# controller it starts the simulated controller on a pseudo-terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh release
bin=build/release/src
if [ $# -gt 0 ]; then
  exec "$bin/cli/quendal-cli" "$@"
fi
echo "No controller named: starting the simulated controller."
link=$(mktemp -u /tmp/quendal-sim.XXXXXX)
"$bin/sim/quendal-sim" --type vkl --link "$link" &
sim=$!
trap 'kill $sim 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
echo "quendal-cli --port $link --type vkl info"
"$bin/cli/quendal-cli" --port "$link" --type vkl info
