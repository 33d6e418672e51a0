#!/usr/bin/env bash
# Prints, for each kind of a skin's load, the instructions callgrind counts of a
# load made mostly of that kind beside what the load charged for it
# (skinfactory_benchmarks' LoadChargeBenchmarks.cpp): the instructions over
# Limits::kInstructionsPerNanosecond are the nanoseconds the charge stands for,
# so a charge that drifts from its cost shows. Every case holds an empty skin's
# load too (EmptySkin). Needs valgrind; takes some minutes.
#   scripts/charges.sh [build folder] [benchmark name pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-dev}
pattern=${2:-.}
program=$build/Source/Common/Morvik/SkinEngine/Factory/skinfactory_benchmarks
command -v valgrind >/dev/null || { echo "charges.sh needs valgrind (apt-get install valgrind)" >&2; exit 1; }
[[ -x $program ]] || { echo "no $program: build the target skinfactory_benchmarks" >&2; exit 1; }
rate=$(sed -n 's/^constexpr int64_t kInstructionsPerNanosecond = \([0-9]*\);$/\1/p' framework/foundation/core/Limits.h)
cases=(EmptySkin SkinFileBytes PicturePixels Elements Widgets TextLaidOut CollectionItems LongFormulas ShortFormulas
       LinkChainFromItsEnd LinkChainInItsOrder LinkChainResumed KeptFormulas
       Bindings AttributeDenseElements AttributeSparseElements
       ReplayedDenseElements ReplayedSparseElements)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-20s %15s %15s %15s %6s %6s\n' case instructions "as ns" "charged ns" ratio whole
for name in "${cases[@]}"; do
  [[ $name =~ $pattern ]] || continue
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/out" \
    "$program" --benchmark_filter="^$name/" --benchmark_format=json >"$work/json" 2>"$work/log"
  instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log")
  charged=$(sed -n 's/.*"charged_ns": \([0-9.e+]*\).*/\1/p' "$work/json")
  whole=$(sed -n 's/.*"whole": \([0-9.e+]*\).*/\1/p' "$work/json")
  awk -v n="$name" -v i="$instructions" -v c="$charged" -v w="$whole" -v r="$rate" 'BEGIN {
    printf "%-20s %15d %15d %15d %6.2f %6d\n", n, i, i / r, c, (c > 0 ? c / (i / r) : 0), w }'
done
