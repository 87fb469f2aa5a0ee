#!/usr/bin/env bash
# Builds the libFuzzer targets (clang; the module and the reference host under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every target from its seeds:
#   scripts/fuzz.sh                   each target for 20000 inputs with a fixed seed (a few seconds)
#   scripts/fuzz.sh long [SECONDS]    each target for SECONDS (default 600), randomly seeded, side by
#                                     side (at most QUESTOR_JOBS or nproc at once); the summary gives
#                                     each target's inputs per second and its speed and memory at
#                                     the start and at the end of the run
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
  # A long run checks for leaks at its end only. libFuzzer's check after each input that allocated
  # more than it freed scans the whole heap, and over a long run the module's own state grows with
  # what the inputs add (a marker over every new NPC in view, say): those scans, not the inputs,
  # would set the speed. The short run keeps the check after every input.
  limit=(-max_total_time="$seconds" -detect_leaks=0)
else
  limit=(-runs=20000 -seed=1)
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# From a log of timed libFuzzer lines: the inputs per second over the whole run, over its first and
# its last quarter, and the resident memory at the start and at the end. A target that keeps
# something per input slows down and grows over the run.
speed_summary() {
  awk '$2 ~ /^#[0-9]+$/ {
         n = substr($2, 2) + 0; rss = ""
         for (i = 3; i < NF; ++i) if ($i == "rss:") rss = $(i + 1)
         ++count; t[count] = $1; runs[count] = n; mem[count] = rss
       }
       $2 == "stat::average_exec_per_sec:" { average = $3 }
       END {
         if (count < 2) { printf "%s inputs/s", average; exit }
         span = t[count] - t[1]; quarter = span / 4
         # The first line a quarter in and the last line a quarter before the end (lines come
         # at powers of two and at new coverage, so the windows can be longer than a quarter).
         a = 1; while (a < count && t[a] < t[1] + quarter) ++a
         b = count; while (b > 1 && t[b] > t[count] - quarter) --b
         first = t[a] > t[1] ? (runs[a] - runs[1]) / (t[a] - t[1]) : 0
         last = t[count] > t[b] ? (runs[count] - runs[b]) / (t[count] - t[b]) : 0
         printf "%s inputs/s; first quarter %d/s, last quarter %d/s; rss %s -> %s", average, first, last, mem[1], mem[count]
       }' "$1"
}

# Runs one target into its log; its status line goes to run/<target>.result.
run_target() {
  local program="$1" target="${1##*/fuzz_}"
  local log="$build/run/$target.log" result="$build/run/$target.result"
  # A short run starts from the seeds alone, so that it is the same every time; a long run keeps
  # and grows the corpus of the runs before it.
  [ "$mode" = short ] && rm -rf "$build/work/$target"
  local corpora=("$build/work/$target")
  mkdir -p "$build/work/$target"
  [ -d "$build/seeds/$target" ] && corpora+=("$build/seeds/$target")
  [ -d "$root/fuzz/corpus/$target" ] && corpora+=("$root/fuzz/corpus/$target")
  rm -f "$build/findings/$target-"*
  # The module writes its log file into the working folder: each target runs in a folder of its own.
  mkdir -p "$build/run/$target"
  # Each line of the log starts with the second it was written, so that the speed at the start and
  # at the end of a long run can be told apart.
  if (cd "$build/run/$target" && "$program" "${limit[@]}" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" "${corpora[@]}" 2>&1 |
        while IFS= read -r line; do printf '%(%s)T %s\n' -1 "$line"; done >"$log"; exit "${PIPESTATUS[0]}"); then
    local runs
    runs="$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo '?')"
    if [ "$mode" = long ]; then
      echo "$target: $runs inputs, no finding; $(speed_summary "$log")" >"$result"
    else
      echo "$target: $runs inputs, no finding" >"$result"
    fi
  else
    {
      echo "$target: FINDING (log $log)"
      grep -m1 -E 'ERROR|runtime error|SUMMARY' "$log" | cut -d' ' -f2- || true
      for input in "$build/findings/$target-"*; do
        [ -e "$input" ] && echo "  reproduce: (cd $build/run/$target && $program $input)"
      done
    } >"$result"
    return 1
  fi
}

targets=()
for program in "$build"/fuzz/fuzz_*; do
  target="${program##*/fuzz_}"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $target " ]]; then
    continue
  fi
  targets+=("$program")
  rm -f "$build/run/$target.result"
done

status=0
if [ "$mode" = long ]; then
  # Side by side, at most as many at once as there are cores (QUESTOR_JOBS), so that a run of
  # SECONDS takes about SECONDS.
  parallel="${QUESTOR_JOBS:-$(nproc)}"
  running=0
  for program in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
    run_target "$program" &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
  done
else
  for program in "${targets[@]}"; do
    run_target "$program" || status=1
  done
fi
for program in "${targets[@]}"; do
  cat "$build/run/${program##*/fuzz_}.result"
done
exit "$status"
