#!/usr/bin/env bash
# Builds the module and plays the sample scenario in the reference host, printing the transcript.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUESTOR_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target questor-run >/dev/null
build/release/tools/questor-run "${1:-examples/demo.scn}"
