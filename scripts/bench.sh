#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; extra arguments go to every benchmark
# program (for example --benchmark_filter=StartUp).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQUESTOR_BENCH=ON -DQUESTOR_TESTS=OFF >/dev/null
cmake --build build/bench -j"$(nproc)" >/dev/null
for program in build/bench/bench/questor_*_bench; do
  echo "== $program"
  "$program" "$@"
done
