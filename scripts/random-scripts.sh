#!/usr/bin/env bash
# Plays seeded random event scripts over the editor under AddressSanitizer and
# UndefinedBehaviorSanitizer (editor_tests' RandomEventScriptTests.cpp): builds
# the editor tests in build-asan, then runs COUNT seeds from FIRST for every
# skin, JOBS processes at a time, each on a range of seeds of one skin. A
# sanitizer report ends its process: the seed it was playing is noted with the
# report's first frames and the range goes on from the next seed. Prints the
# number of scripts run per skin, the seeds and every failure.
#   scripts/random-scripts.sh [COUNT per skin, 400] [FIRST seed, 1] [JOBS, 4] [seeds a process, 50]
# SKINS=<extended regex> plays only the skins it matches; KEEP_LOGS=<folder> keeps every process's output there.
# One seed alone: MORVIK_RANDOM_SEED=<seed> MORVIK_RANDOM_SCRIPTS=1 \
#   build-asan/editor/editor_tests --gtest_filter='*TheEnvironmentsSeeds/<skin>'
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-400}
first=${2:-1}
jobs=${3:-4}
chunk=${4:-50}
build=build-asan
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DMORVIK_SANITIZE=address,undefined -DMORVIK_PRECONDITIONS=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DMORVIK_UNOPTIMISED_TESTS=ON -DMORVIK_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$jobs" --target editor_tests
program=$build/editor/editor_tests
mapfile -t skins < <("$program" --gtest_list_tests --gtest_filter='*TheEnvironmentsSeeds/*' |
  sed -n 's/^  TheEnvironmentsSeeds\/\([A-Za-z0-9_]*\).*/\1/p')
# SKINS=<extended regex> plays only the skins whose names match.
mapfile -t skins < <(printf '%s\n' "${skins[@]}" | grep -E "^(${SKINS:-.*})$")
((${#skins[@]})) || { echo "no skins listed by $program${SKINS:+ match $SKINS}" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play <skin> <first> <last>: the seeds of one range. A process that ends without gtest's last line was ended by a
# report: its seed is noted with the report's first frames, and the range goes on from the next seed.
play() {
  local skin=$1 seed=$2 last=$3 run=$work/$1-$2.run started entry
  while ((seed <= last)); do
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 MORVIK_RANDOM_SEED=$seed \
      MORVIK_RANDOM_SCRIPTS=$((last - seed + 1)) "$program" --gtest_filter="*TheEnvironmentsSeeds/$skin" \
      >"$run" 2>&1 || true
    cat "$run" >>"$work/$skin-$2.log"
    grep -c '^\[random script\] skin' "$run" >>"$work/$skin.ran" || true
    # One write an entry: the ranges' processes append to the same files.
    entry=$(grep '^\[random script\] failed' "$run" || true)
    [[ -z $entry ]] || printf '%s\n' "$entry" >>"$work/failures"
    grep -q '^\[==========\] .* ran\.' "$run" && return 0
    started=$(sed -n 's/^\[random script\] skin [A-Za-z0-9_]* seed \([0-9]*\)$/\1/p' "$run" | tail -n 1)
    entry="[random script] crashed skin $skin seed ${started:-$seed-$last (before a script)}"
    entry+=$'\n'$(grep -m 1 -E 'ERROR: AddressSanitizer|runtime error|Assertion|terminate called' "$run" | cut -c1-200)
    entry+=$'\n'$(grep -E '^ *#[0-9]+ ' "$run" | head -n 8 | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-220)
    # The road in: the first frame of an undo step, a preset or the script's own calls; then where the memory went.
    entry+=$'\n'"  road:"$(grep -m 1 -E '^ *#[0-9]+ .*(HistoryManager::(Undo|Redo)|LoadPresetCommand|CRandomScript|PlayScript)' \
      "$run" | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-200)
    entry+=$'\n'$(grep -A 5 -m 1 -E '^freed by thread' "$run" | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-200)
    printf '%s\n' "$entry" >>"$work/crashes"
    [[ -n $started ]] || return 0
    seed=$((started + 1))
  done
}
export -f play
export work program

start=$SECONDS
for skin in "${skins[@]}"; do
  for ((from = first; from < first + count; from += chunk)); do
    to=$((from + chunk - 1))
    ((to < first + count)) || to=$((first + count - 1))
    echo "$skin $from $to"
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _

echo "Random event scripts: seeds $first to $((first + count - 1)) per skin, $((SECONDS - start)) s"
total=0
for skin in "${skins[@]}"; do
  ran=$(awk '{ n += $1 } END { print n + 0 }' "$work/$skin.ran" 2>/dev/null || echo 0)
  total=$((total + ran))
  printf '  %-16s %6d scripts run\n' "$skin" "$ran"
done
echo "  total            $(printf '%6d' $total) scripts run"
status=0
if [[ -s $work/crashes ]]; then
  echo "Crashes ($(grep -c '^\[random script\] crashed' "$work/crashes")):"
  cat "$work/crashes"
  status=1
fi
if [[ -s $work/failures ]]; then
  echo "Failed checks ($(wc -l <"$work/failures")):"
  sort -V "$work/failures"
  status=1
fi
((status)) || echo "No crashes, no failed checks."
# The logs of every process, kept when asked for.
[[ -z ${KEEP_LOGS:-} ]] || { mkdir -p "$KEEP_LOGS" && cp "$work"/*.log "$KEEP_LOGS"/ && echo "Logs: $KEEP_LOGS"; }
exit $status
