#!/usr/bin/env bash
# Builds and runs every test twice: a plain build (optimised, with the benchmarks compiled), and
# one under AddressSanitizer and UndefinedBehaviorSanitizer; in between, a short run of every fuzz
# target. Warnings are errors in both test builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUESTOR_WERROR=ON -DQUESTOR_BENCH=ON
cmake --build build/plain -j"$jobs"
ctest --test-dir build/plain -j"$jobs" --output-on-failure

# Every libFuzzer target (clang, the sanitizers) for a short fixed number of inputs.
scripts/fuzz.sh

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUESTOR_WERROR=ON -DQUESTOR_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j"$jobs" --output-on-failure
