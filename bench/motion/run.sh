#!/usr/bin/env bash
# Runs the motion creator benchmarks once, and hp2xx on the same HPGL file
# when it is installed. Usage: bench/motion/run.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
dir=${QUENDAL_BENCH_DRAWINGS:-/tmp/quendal_bench_drawings}
export QUENDAL_BENCH_DRAWINGS=$dir
[ -f "$dir/big.dxf" ] || python3 bench/motion/make_bench_drawings.py "$dir"
"$build/bench/motion/motion_bench" --benchmark_min_time=1
[ -x "$build/bench/motion/canvas_repaint_bench" ] && "$build/bench/motion/canvas_repaint_bench"
[ -x "$build/bench/motion/editor_generation_bench" ] && "$build/bench/motion/editor_generation_bench"
if command -v hp2xx >/dev/null; then
  start=$(date +%s%N)
  hp2xx -q -m hpgl -f /dev/null "$dir/big.plt" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "hp2xx -m hpgl big.plt: $(( (end - start) / 1000000 )) ms"
fi
