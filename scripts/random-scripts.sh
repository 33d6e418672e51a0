#!/usr/bin/env bash
# Plays seeded random event scripts over the editor under AddressSanitizer and
# UndefinedBehaviorSanitizer (editor_tests' RandomEventScriptTests.cpp): builds
# the editor tests in build-asan, then runs COUNT seeds from FIRST for every
# skin, JOBS processes at a time, each on a range of seeds of one skin. A
# sanitizer report ends its process: the seed it was playing is noted with the
# report's first frames and the range goes on from the next seed. Prints the
# number of scripts run per skin, the seeds and every failure.
#   scripts/random-scripts.sh [COUNT per skin, 400] [FIRST seed, 1] [JOBS, 4] [seeds a process, 50]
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
((${#skins[@]})) || { echo "no skins listed by $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play <skin> <first> <last>: the seeds of one range, from the seed after a report on.
play() {
  local skin=$1 seed=$2 last=$3 log started
  log=$work/$skin-$2.log
  while ((seed <= last)); do
    if ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 MORVIK_RANDOM_SEED=$seed \
      MORVIK_RANDOM_SCRIPTS=$((last - seed + 1)) "$program" --gtest_filter="*TheEnvironmentsSeeds/$skin" \
      >"$log.run" 2>&1; then
      grep -c '^\[random script\] skin' "$log.run" >>"$work/$skin.ran" || true
      grep '^\[random script\] failed' "$log.run" >>"$work/failures" || true
      cat "$log.run" >>"$log"
      return 0
    fi
    grep -c '^\[random script\] skin' "$log.run" >>"$work/$skin.ran" || true
    grep '^\[random script\] failed' "$log.run" >>"$work/failures" || true
    started=$(sed -n 's/^\[random script\] skin [A-Za-z0-9_]* seed \([0-9]*\)$/\1/p' "$log.run" | tail -n 1)
    if [[ -z $started ]]; then
      echo "[random script] failed skin $skin seeds $seed-$last: the program ended before a script" >>"$work/failures"
      cat "$log.run" >>"$log"
      return 0
    fi
    if ! grep -qE "^\[random script\] failed skin $skin seed $started(:|$)" "$log.run"; then
      {
        echo "[random script] failed skin $skin seed $started"
        grep -m 1 -E 'ERROR: AddressSanitizer|runtime error|Assertion|terminate called|Failure$' "$log.run" |
          sed 's/^/    /' || true
        grep -E '^ *#[0-9]+ ' "$log.run" | head -n 8 | sed 's/^/    /' || true
      } >>"$work/failures"
    fi
    cat "$log.run" >>"$log"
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
if [[ -s $work/failures ]]; then
  echo "Failures:"
  cat "$work/failures"
  exit 1
fi
echo "No failures."
