#!/usr/bin/env bash
# Builds and runs every test three times: a plain build (optimised, with the benchmarks compiled)
# with g++ and the same with clang, then one under AddressSanitizer and UndefinedBehaviorSanitizer;
# before the last, a short run of every fuzz target; last the Windows DLLs (MinGW-w64, i686 and x86-64)
# with every test under Wine (scripts/windows.sh). Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${QUESTOR_JOBS:-$(nproc)}"

cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUESTOR_WERROR=ON -DQUESTOR_BENCH=ON
cmake --build build/plain -j"$jobs"
ctest --test-dir build/plain -j"$jobs" --output-on-failure

# The installed package is all a host needs: install into a temporary prefix, build the minimal host
# in a temporary folder outside the tree against that prefix alone, and run it there.
install_dir="$(mktemp -d)"
trap 'rm -rf "$install_dir"' EXIT
cmake --install build/plain --prefix "$install_dir/prefix"
cmake -S examples/minimal-host -B "$install_dir/build" -DCMAKE_PREFIX_PATH="$install_dir/prefix"
cmake --build "$install_dir/build" -j"$jobs"
(cd "$install_dir/build" && ./questor-minimal-host)

# The same plain build and every test with clang, warnings as errors as well.
cmake -S . -B build/clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUESTOR_WERROR=ON -DQUESTOR_BENCH=ON
cmake --build build/clang -j"$jobs"
ctest --test-dir build/clang -j"$jobs" --output-on-failure

# Every libFuzzer target (clang, the sanitizers) for a short fixed number of inputs.
scripts/fuzz.sh

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUESTOR_WERROR=ON -DQUESTOR_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -j"$jobs" --output-on-failure

# Questor.dll for x86-64 and i686 with MinGW-w64, and every test under Wine.
scripts/windows.sh
