#!/usr/bin/env bash
# Builds the libFuzzer targets (clang; the module and the reference host under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every target from its seeds:
#   scripts/fuzz.sh                   each target for 20000 inputs with a fixed seed (a few seconds)
#   scripts/fuzz.sh long [SECONDS]    each target for SECONDS (default 600), randomly seeded
#   either form, then -- TARGET...    only the named targets (task_reply, npc_appear, ...)
# Seeds are what questor-fuzz-seeds writes for a target plus fuzz/corpus/<target>/ when it exists.
# The corpus grown by long runs stays in build/fuzz/work/<target>/; a finding is written to
# build/fuzz/findings/ and ends the script with status 1 after every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/install-deps.sh

mode=short
seconds=600
if [ "${1:-}" = long ]; then
  mode=long
  shift
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds="$1"
    shift
  fi
fi
wanted=()
if [ "${1:-}" = -- ]; then
  shift
  wanted=("$@")
fi

build="$root/build/fuzz"
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUESTOR_FUZZ=ON \
  -DQUESTOR_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
# Warnings are errors here as in the test builds.
if ! cmake --build "$build" -j"${QUESTOR_JOBS:-$(nproc)}" >"$build/build.log" 2>&1; then
  grep -m20 -E 'error:|warning:' "$build/build.log" || tail -40 "$build/build.log"
  exit 1
fi

rm -rf "$build/seeds"
"$build/fuzz/questor-fuzz-seeds" "$build/seeds"
mkdir -p "$build/work" "$build/findings" "$build/run"

if [ "$mode" = long ]; then
  limit=(-max_total_time="$seconds")
else
  limit=(-runs=20000 -seed=1)
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for program in "$build"/fuzz/fuzz_*; do
  target="${program##*/fuzz_}"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $target " ]]; then
    continue
  fi
  # A short run starts from the seeds alone, so that it is the same every time; a long run keeps
  # and grows the corpus of the runs before it.
  [ "$mode" = short ] && rm -rf "$build/work/$target"
  corpora=("$build/work/$target")
  mkdir -p "$build/work/$target"
  [ -d "$build/seeds/$target" ] && corpora+=("$build/seeds/$target")
  [ -d "$root/fuzz/corpus/$target" ] && corpora+=("$root/fuzz/corpus/$target")
  log="$build/run/$target.log"
  rm -f "$build/findings/$target-"*
  # The module writes its log file into the working folder: run inside the build folder.
  if (cd "$build/run" && "$program" "${limit[@]}" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" "${corpora[@]}" >"$log" 2>&1); then
    runs="$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo '?')"
    echo "$target: $runs inputs, no finding"
  else
    echo "$target: FINDING (log $log)"
    grep -m1 -E 'ERROR|runtime error|SUMMARY' "$log" || true
    for input in "$build/findings/$target-"*; do
      [ -e "$input" ] && echo "  reproduce: (cd $build/run && $program $input)"
    done
    status=1
  fi
done
exit "$status"
