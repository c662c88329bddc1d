#!/usr/bin/env bash
# Sets up, builds and starts Quendal-Vode.
#   scripts/run.sh                  the desktop program with a simulated controller
#                                   (on a machine without a display: quendal-cli
#                                   against the simulated controller instead)
#   scripts/run.sh gui [ARGS...]    the desktop program with its own arguments
#   scripts/run.sh ARGS...          quendal-cli with these arguments (a real controller)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh release quendal-vode quendal-cli quendal-sim
build=build/release

if [ "${1:-}" = gui ]; then
  shift
  exec "$build/quendal-vode" "$@"
fi
if [ $# -gt 0 ]; then
  exec "$build/src/cli/quendal-cli" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No controller named: starting the desktop program with a simulated VKL controller."
  exec "$build/quendal-vode" --simulate vkl
fi

echo "No display here: showing quendal-cli against the simulated controller instead."
link=$(mktemp -u /tmp/quendal-sim.XXXXXX)
"$build/src/sim/quendal-sim" --type vkl --link "$link" >/dev/null &
sim=$!
trap 'kill $sim 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
for cmd in "info" "send IVR" "program list" "parameters receive --out /tmp/quendal-demo.apa"; do
  echo "\$ quendal-cli --port $link --type vkl $cmd"
  # shellcheck disable=SC2086
  "$build/src/cli/quendal-cli" --port "$link" --type vkl $cmd
done
