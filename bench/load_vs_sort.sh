#!/usr/bin/env bash
# Times loading real word lists into the word store (ravlo-cli dict stats) against `sort -u` of
# the same file in the same run, with peak memory, and then the pattern-search micro benchmarks.
#
# usage: bench/load_vs_sort.sh [BUILD_DIR] [LIST:LANG ...]
#   BUILD_DIR defaults to ./build; lists default to the American English and Danish lists of
#   the wamerican and wdanish packages. RUNS (default 5) runs are made of each command and the
#   fastest is kept, since other work on the machine only ever slows a run down.
set -euo pipefail

build=${1:-build}
shift || true
lists=("$@")
if [ ${#lists[@]} -eq 0 ]; then
  lists=(/usr/share/dict/american-english:en /usr/share/dict/danish:da)
fi
runs=${RUNS:-5}
cli=$build/ravlo-cli
bench=$build/bench/vocab_bench

for tool in "$cli" /usr/bin/time; do
  if [ ! -x "$tool" ]; then
    echo "load_vs_sort.sh: $tool not found (build ravlo-cli first; /usr/bin/time is package time)" >&2
    exit 2
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# measure COMMAND... : runs the command $runs times; sets cpu (user+sys seconds, to the
# millisecond, as the shell's `time` reports it), wall (seconds) and rss (peak resident
# kilobytes, from /usr/bin/time -v) of the run with the least processor time.
measure() {
  cpu=; wall=; rss=
  local i c w r
  local TIMEFORMAT='%3U %3S %3R'
  for ((i = 0; i < runs; i++)); do
    { time /usr/bin/time -v -o "$tmp/time" "$@" >"$tmp/out" 2>/dev/null; } 2>"$tmp/clock" || true
    c=$(awk '{printf "%.3f", $1 + $2}' "$tmp/clock")
    w=$(awk '{print $3}' "$tmp/clock")
    r=$(awk -F': ' '/Maximum resident/ {print $2}' "$tmp/time")
    if [ -z "$cpu" ] || awk -v a="$c" -v b="$cpu" 'BEGIN {exit !(a < b)}'; then
      cpu=$c; wall=$w; rss=$r
      cp "$tmp/out" "$tmp/best"
    fi
  done
}

printf '' >"$tmp/empty.txt"
measure "$cli" dict stats "$tmp/empty.txt"
baseline=$rss

echo "Loading word lists: best of $runs runs each; sort in locale ${LC_ALL:-${LANG:-C}}"
echo "(program baseline: ${baseline} KB peak resident for an empty list)"
printf '\n%-34s %9s %9s %9s %11s %11s %9s\n' "list" "words" "cpu s" "wall s" "words/s" "peak KB" "B/letter"
for entry in "${lists[@]}"; do
  file=${entry%%:*}
  lang=${entry##*:}
  if [ ! -r "$file" ]; then
    echo "$file: not readable, skipped"
    continue
  fi
  measure "$cli" dict stats "$file" --lang "$lang"
  words=$(awk '/In all:/ {print $5}' "$tmp/best")
  letters=$(awk '/^[0-9][0-9]:/ {
      for (i = 1; i <= NF; i++) if ($i ~ /^[0-9][0-9]:$/) { len = $i + 0; n = $(i + 1) + 0; total += len * n }
    } END {print total + 0}' "$tmp/best")
  load_cpu=$cpu; load_wall=$wall; load_rss=$rss
  measure sort -u "$file"
  sort_cpu=$cpu; sort_wall=$wall; sort_rss=$rss
  lines=$(wc -l <"$file")

  printf '%-34s %9d %9s %9s %11.0f %11d %9.2f\n' "ravlo load $(basename "$file")" "$words" "$load_cpu" "$load_wall" \
    "$(awk -v n="$words" -v t="$load_cpu" 'BEGIN {print (t > 0 ? n / t : 0)}')" "$load_rss" \
    "$(awk -v r="$load_rss" -v b="$baseline" -v l="$letters" 'BEGIN {print (l > 0 ? (r - b) * 1024 / l : 0)}')"
  printf '%-34s %9d %9s %9s %11.0f %11d %9s\n' "sort -u $(basename "$file")" "$lines" "$sort_cpu" "$sort_wall" \
    "$(awk -v n="$lines" -v t="$sort_cpu" 'BEGIN {print (t > 0 ? n / t : 0)}')" "$sort_rss" "-"
  awk -v lc="$load_cpu" -v sc="$sort_cpu" -v lw="$load_wall" -v sw="$sort_wall" -v lr="$load_rss" -v sr="$sort_rss" \
    'BEGIN {printf "%-34s sort/load cpu %.2f, wall %.2f; load/sort peak memory %.2f\n", "  ratios", \
            (lc > 0 ? sc / lc : 0), (lw > 0 ? sw / lw : 0), (sr > 0 ? lr / sr : 0)}'
  echo "  ($letters letters stored; B/letter = (peak - baseline) / letters)"
done

if [ -x "$bench" ]; then
  echo
  echo "Pattern searches on a bucket of 7-letter words (argument = known letters; lettersAt: known"
  echo "letters besides the shared square):"
  "$bench" --benchmark_filter='BM_(Matches|ForEachMatch|LettersAt|CollectCandidates)' \
    --benchmark_min_time=0.2 2>/dev/null |
    awk '/^BM_/ {for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) {split($i, kv, "="); v = kv[2]}
                 printf "  %-28s %14s calls/s\n", $1, v}'
else
  echo
  echo "($bench not built: no micro benchmarks; needs libbenchmark-dev)"
fi
