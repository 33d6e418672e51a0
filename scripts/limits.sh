#!/usr/bin/env bash
# Makes the README's table of limits from the list in
# framework/foundation/core/Limits.h (each constant with the comment above it
# as its reason). With --check it changes nothing and fails when the README's
# table differs from the list.
set -euo pipefail
cd "$(dirname "$0")/.."
list=framework/foundation/core/Limits.h
readme=README.md
begin='<!-- limits: made by scripts/limits.sh from framework/foundation/core/Limits.h -->'
end='<!-- end of limits -->'

# Name, expression and reason of each constant, a line each.
rows=$(awk '
  /^namespace Limits/ { inside = 1; next }
  !inside { next }
  /^\/\/ / { sub(/^\/\/ /, ""); reason = reason == "" ? $0 : reason " " $0; next }
  /^constexpr / {
    line = $0
    sub(/^constexpr [a-z0-9_]+ /, "", line)
    name = line; sub(/ = .*/, "", name)
    expr = line; sub(/^[^=]*= /, "", expr); sub(/;$/, "", expr)
    if (reason == "") { print "no reason for " name > "/dev/stderr"; exit 1 }
    print name "\t" expr "\t" reason
    reason = ""; next
  }
  { reason = "" }
' "$list")

table="| limit | value | why |"$'\n'"|---|---|---|"
while IFS=$'\t' read -r name expr reason; do
  plain=${expr//LL/}
  value=$((plain))
  printf -v "$name" '%s' "$value"
  shown=$(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$value")
  if [[ ! $plain =~ ^[0-9]+$ ]]; then
    shown="${plain//\*/×} = $shown"
  fi
  table+=$'\n'"| \`$name\` | $shown | ${reason//|/\\|} |"
done <<<"$rows"

section="$begin"$'\n'"$table"$'\n'"$end"
current=$(awk -v b="$begin" -v e="$end" '$0 == b { on = 1 } on { print } $0 == e { on = 0 }' "$readme")
if [[ ${1:-} == --check ]]; then
  if [[ $current != "$section" ]]; then
    echo "The README's table of limits differs from $list; remake it with scripts/limits.sh:"
    diff <(echo "$current") <(echo "$section") || true
    exit 1
  fi
  echo "The README's table of limits matches $list."
  exit 0
fi
[[ -n $current ]] || { echo "$readme has no table of limits (the line '$begin')" >&2; exit 1; }
table="$section" awk -v b="$begin" -v e="$end" '
  $0 == b { print ENVIRON["table"]; skip = 1; next }
  skip && $0 == e { skip = 0; next }
  !skip { print }
' "$readme" >"$readme.new"
mv "$readme.new" "$readme"
