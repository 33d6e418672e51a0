#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from the house style (.clang-format);
# lists the files. Fix with: git ls-files '*.h' '*.cpp' '*.c' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
if ! out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "These files differ from the house style (.clang-format):"
  grep -oE '^[^:]+\.(h|cpp|c):' <<<"$out" | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
echo "Formatting: ${#files[@]} files follow the house style."
