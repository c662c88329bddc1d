#!/usr/bin/env bash
# Time from launching the process to the main window shown, and resident memory after
# start, of quendal-vode talking to a simulated controller. Runs each
# platform a few times and prints every run plus the median.
#   bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-7}
program="$build/quendal-vode"
[ -x "$program" ] || { echo "build $program first" >&2; exit 1; }
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT

measure() {
  local label=$1; shift
  local times=() memory=()
  for _ in $(seq "$runs"); do
    before=$(date +%s%N)
    line=$("$@" "$program" --settings "$settings/s.ini" --simulate qra --startup-report 2>/dev/null | grep 'main window shown')
    shown=$(sed -E 's/.*at ([0-9]+) ns.*/\1/' <<<"$line")
    times+=("$(( (shown - before) / 1000000 ))")
    memory+=("$(sed -E 's/.*memory ([0-9]+) KiB.*/\1/' <<<"$line")")
  done
  median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
  echo "$label: start to window shown ms: ${times[*]} (median $(median "${times[@]}")); resident KiB: ${memory[*]} (median $(median "${memory[@]}"))"
}

if [ -n "${QV_STARTUP_UNDER_X:-}" ]; then
  # Inside one virtual X server, so its own start is not counted.
  QT_QPA_PLATFORM=xcb measure "xvfb (xcb)" env
  exit 0
fi
QT_QPA_PLATFORM=offscreen measure "offscreen" env
if command -v xvfb-run >/dev/null; then
  QV_STARTUP_UNDER_X=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$runs"
fi
