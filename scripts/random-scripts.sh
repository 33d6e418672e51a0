#!/usr/bin/env bash
# Plays seeded random event scripts over the editor under AddressSanitizer and
# UndefinedBehaviorSanitizer (editor_tests' RandomEventScriptTests.cpp): builds
# the editor tests in build-asan, then runs COUNT seeds from FIRST for every
# hand-written skin, and as many generated skins (the "skin" RandomSkins: each
# seed makes a skin and plays its script there), JOBS processes at a time, each
# on a range of seeds of one skin. A sanitizer report ends its process: the seed
# it was playing is noted with the report's first frames and the range goes on
# from the next seed. Prints the number of scripts (and generated skins) run,
# the seeds and every failure; a process that exits with anything but 0 fails the
# run, and so does a skin listed that ran no script at all. A generated skin whose
# load is refused for its cost (the load's bound, with nothing else told) plays no
# script and is counted apart. Each script ends with its editor and a fresh one
# opened on the session it wrote settled, showing the same values; over the skins
# whose items glide their count for seconds (LongGlides*), each number typed is
# also held by the undo step it took, and each Undo and Redo shows the session of
# the step it moved to.
#   scripts/random-scripts.sh [COUNT per skin, 400] [FIRST seed, 1] [JOBS, 4] [seeds a process, 50]
# SKINS=<extended regex> plays only the skins it matches (RandomSkins among them); RANDOM_SKINS=<count> plays that
# many generated skins instead of COUNT; KEEP_LOGS=<folder> keeps every process's output there; BUILD=<folder> plays
# the editor tests of another build already configured there (build-dev, without the sanitizers) instead.
# One seed alone: MORVIK_RANDOM_SEED=<seed> MORVIK_RANDOM_SCRIPTS=1 \
#   build-asan/editor/editor_tests --gtest_filter='*TheEnvironmentsSeeds/<skin>'
# One generated skin: MORVIK_RANDOM_SEED=<seed> MORVIK_RANDOM_SKINS=1 MORVIK_RANDOM_STEPS=1 \
#   build-asan/editor/editor_tests --gtest_filter=RandomSkins.TheEnvironmentsSeeds
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-400}
first=${2:-1}
jobs=${3:-4}
chunk=${4:-50}
build=${BUILD:-build-asan}
if [[ $build != build-asan && ! -f $build/CMakeCache.txt ]]; then
  echo "no build configured in $build" >&2
  exit 1
fi
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DMORVIK_SANITIZE=address,undefined -DMORVIK_PRECONDITIONS=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DMORVIK_UNOPTIMISED_TESTS=ON -DMORVIK_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$jobs" --target editor_tests
program=$build/editor/editor_tests
mapfile -t skins < <("$program" --gtest_list_tests --gtest_filter='*TheEnvironmentsSeeds/*:RandomSkins.*' |
  sed -n -e 's/^  TheEnvironmentsSeeds\/\([A-Za-z0-9_]*\).*/\1/p' -e 's/^RandomSkins\.$/RandomSkins/p')
# SKINS=<extended regex> plays only the skins whose names match.
mapfile -t skins < <(printf '%s\n' "${skins[@]}" | grep -E "^(${SKINS:-.*})$")
((${#skins[@]})) || { echo "no skins listed by $program${SKINS:+ match $SKINS}" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play <skin> <first> <last>: the seeds of one range. A process that ends without gtest's last line was ended by a
# report, or by its time running out (a script that never ends: SEED_SECONDS a seed, 20 by default): its seed is
# noted with the report's first frames, and the range goes on from the next seed.
play() {
  local skin=$1 seed=$2 last=$3 run=$work/$1-$2.run started entry filter=*TheEnvironmentsSeeds/$1 status
  local counted=MORVIK_RANDOM_SCRIPTS limit
  if [[ $skin == RandomSkins ]]; then
    filter=RandomSkins.TheEnvironmentsSeeds
    counted=MORVIK_RANDOM_SKINS
  fi
  while ((seed <= last)); do
    limit=$((60 + ${SEED_SECONDS:-20} * (last - seed + 1)))
    status=0
    timeout -s KILL "$limit" env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      MORVIK_RANDOM_SEED=$seed "$counted=$((last - seed + 1))" "$program" --gtest_filter="$filter" >"$run" 2>&1 ||
      status=$?
    cat "$run" >>"$work/$skin-$2.log"
    grep -c '^\[random script\] skin' "$run" >>"$work/$skin.ran" || true
    # A generated skin the load refuses for its cost is told so and not played: counted apart.
    grep -c '^\[random script\] refused' "$run" >>"$work/$skin.refused" || true
    # One write an entry: the ranges' processes append to the same files.
    entry=$(grep '^\[random script\] failed' "$run" || true)
    [[ -z $entry ]] || printf '%s\n' "$entry" >>"$work/failures"
    if grep -q '^\[==========\] .* ran\.' "$run"; then
      # Any exit but 0 fails the run: a failure outside a script's own checks is noted with gtest's words of it.
      if ((status != 0)) && [[ -z $entry ]]; then
        printf '[random script] failed skin %s seeds %s-%s: exit %s: %s\n' "$skin" "$seed" "$last" "$status" \
          "$(grep -m 1 -E 'Failure|FAILED' "$run" | cut -c1-200)" >>"$work/failures"
      fi
      return 0
    fi
    started=$(sed -n 's/^\[random script\] skin [A-Za-z0-9_]* seed \([0-9]*\)$/\1/p' "$run" | tail -n 1)
    entry="[random script] crashed skin $skin seed ${started:-$seed-$last (before a script)}"
    [[ -z $started ]] || entry+=" (replay: MORVIK_RANDOM_SEED=$started $counted=1 --gtest_filter=$filter)"
    ((status != 137)) || entry+=$'\n'"  hung: no end after $limit s"
    entry+=$'\n'$(grep -m 1 -E 'ERROR: AddressSanitizer|runtime error|Assertion|terminate called|objc runtime' "$run" | cut -c1-200)
    entry+=$'\n'$(grep -E '^ *#[0-9]+ ' "$run" | head -n 8 | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-220)
    # The road in: the first frame of an undo step, a preset or the script's own calls; then where the memory went.
    entry+=$'\n'"  road:"$(grep -m 1 -E '^ *#[0-9]+ .*(HistoryManager::(Undo|Redo)|LoadPresetCommand|SetPresetSkin|CRandomScript|PlayScript)' \
      "$run" | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-200)
    entry+=$'\n'$(grep -A 5 -m 1 -E '^freed by thread' "$run" | sed -E 's/ 0x[0-9a-f]+ in / /' | cut -c1-200)
    printf '%s\n' "$entry" >>"$work/crashes"
    [[ -n $started ]] || return 0
    seed=$((started + 1))
  done
}
export -f play
export work program

generated=${RANDOM_SKINS:-$count}
# The seeds a skin plays: COUNT, or RANDOM_SKINS for the generated skins.
seeds() { [[ $1 == RandomSkins ]] && echo "$generated" || echo "$count"; }
start=$SECONDS
for skin in "${skins[@]}"; do
  n=$(seeds "$skin")
  for ((from = first; from < first + n; from += chunk)); do
    to=$((from + chunk - 1))
    ((to < first + n)) || to=$((first + n - 1))
    echo "$skin $from $to"
  done
done | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _

echo "Random event scripts: seeds $first to $((first + count - 1)) per skin," \
  "generated skins $first to $((first + generated - 1)), $((SECONDS - start)) s"
# sum <file>: the numbers the ranges wrote there, one a line; 0 when none did.
sum() { awk '{ n += $1 } END { print n + 0 }' "$1" 2>/dev/null || echo 0; }
total=0
idle=()
for skin in "${skins[@]}"; do
  ran=$(sum "$work/$skin.ran")
  refused=$(sum "$work/$skin.refused")
  ran=$((ran - refused))
  if [[ $skin == RandomSkins ]]; then
    printf '  %-24s %6d skins run, a script each; %d refused by the load for their cost, not played\n' "$skin" \
      "$ran" "$refused"
  else
    printf '  %-24s %6d scripts run\n' "$skin" "$ran"
  fi
  ((ran > 0)) || idle+=("$skin")
  total=$((total + ran))
done
echo "  total                    $(printf '%6d' $total) scripts run"
status=0
# A skin listed that ran no script at all (its test missing, skipped or ended before its first seed) fails the run.
if ((${#idle[@]})); then
  echo "Skins that ran no script: ${idle[*]}"
  status=1
fi
if [[ -s $work/crashes ]]; then
  echo "Crashes ($(grep -c '^\[random script\] crashed' "$work/crashes")), by skin and seed:"
  sed -n 's/^\[random script\] crashed skin \([A-Za-z0-9_]*\) seed \([0-9]*\).*/\1 \2/p' "$work/crashes" |
    sort -k1,1 -k2,2n | awk '{ seeds[$1] = seeds[$1] " " $2 } END { for (s in seeds) printf "  %-24s%s\n", s, seeds[s] }'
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
