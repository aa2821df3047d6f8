#!/usr/bin/env bash
# Basic crosswords per minute for each bundled model (data/model1..6.skb) with 1 and 2 jobs, and
# the share of tries that gave a crossword. Every file written is checked by build_check.sh
# against the words of the template's dictionary.
#
# usage: build_rate.sh [COUNT [PAR]]
#   COUNT  crosswords per run (default 20)
#   PAR    a parameter file to use instead of the templates' own
# RAVLO_BUILD_ARGS adds options to every build (e.g. "--restart 0" for runs without restarts).
# Needs a built ravlo-cli (RAVLO_CLI, default build/ravlo-cli) and the bundled data the build
# copies into build/data (the templates, and the dictionaries of the target "dictionaries").
# The jobs share the machine's cores with whatever else runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
count=${1:-20}
par=${2:-}
[ -x "$cli" ] || { echo "build_rate: $cli is not built" >&2; exit 1; }
data=${RAVLO_MODELS:-$root/build/data}
dict=${RAVLO_DICT:-$data/dict/english.dic}
[ -f "$dict" ] || { echo "build_rate: $dict is missing (cmake --build build --target dictionaries)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-rate.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The dictionary's words as a plain list, as the crosswords spell them.
for n in $(seq 2 25); do
  "$cli" grep "$(printf '%*s' "$n" '' | tr ' ' '?')" --dict "$dict" 2>/dev/null || true
done > "$work/words.txt"

printf '%-7s %-6s %4s %8s %6s %8s %8s %8s %s\n' model size jobs written tries "ok/try" seconds "per min" check
for skb in "$data"/model[1-6].skb; do
  name=$(basename "$skb" .skb)
  for jobs in 1 2; do
    out=$work/$name-$jobs
    mkdir -p "$out"
    "$cli" build "$skb" -n "$count" --jobs "$jobs" --seed 1 -o "$out" ${par:+--par "$par"} \
      ${RAVLO_BUILD_ARGS:-} \
      > /dev/null 2> "$work/err" < /dev/null || true
    summary=$(grep 'ravlo-cli build:' "$work/err" | tail -1)
    written=$(echo "$summary" | awk '{ print $3 }')
    tries=$(echo "$summary" | awk '{ print $5 }')
    secs=$(echo "$summary" | awk '{ print $7 }')
    first=$(ls "$out" | head -1)
    size=$(head -1 "$out/$first" | tr '\t' x)
    check=$("$here/build_check.sh" "$work/words.txt" "$out"/x* 2>&1 | tail -1 || true)
    printf '%-7s %-6s %4d %8d %6d %7.0f%% %8.2f %8.1f %s\n' "$name" "$size" "$jobs" "$written" \
      "$tries" "$(awk "BEGIN { t = $tries; print t ? 100 * $written / t : 0 }")" "$secs" \
      "$(awk "BEGIN { s = $secs; if (s < 0.01) s = 0.01; print 60 * $written / s }")" "$check"
  done
done
