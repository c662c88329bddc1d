#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for SECONDS (default 60),
# one after the other, printing executions, coverage and findings per target.
#   scripts/fuzz.sh [SECONDS]
# Environment: FUZZ_TARGETS="a b" runs only these; FUZZ_NICE=10 lowers the
# priority of the runs; FUZZ_RUNS=10000000 ends a target after that many
# executions, or after SECONDS if that comes first. Inputs found to fail are kept in build/fuzz/findings/;
# inputs that reach new code in build/fuzz/corpus/ (the checked-in corpus in
# tests/fuzz/corpus/ is read, never written). Exits 1 after any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD
build=$root/build/fuzz

cmake --preset fuzz -G Ninja >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

read -r -a targets <<<"${FUZZ_TARGETS:-$(tr '\n' ' ' <"$build/fuzz_targets.txt")}"
printf '%-30s %12s %8s %8s  %s\n' target executions cov ft findings
found=0
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$work" "$findings"
  args=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1
        -artifact_prefix="$findings/")
  [ -n "${FUZZ_RUNS:-}" ] && args+=(-runs="$FUZZ_RUNS")
  [ -f "tests/fuzz/$t.dict" ] && args+=(-dict="tests/fuzz/$t.dict")
  log=$build/$t.log
  status=0
  nice -n "${FUZZ_NICE:-0}" "$build/tests/fuzz/$t" "${args[@]}" "$work" "tests/fuzz/corpus/$t" \
    >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  result=none
  if [ "$status" -ne 0 ]; then
    found=1
    result="FOUND (exit $status): $(grep -m1 -E 'property violated|ERROR:|runtime error' "$log" || true)"
    result+=" -- input in $findings, log $log"
  fi
  printf '%-30s %12s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit "$found"
