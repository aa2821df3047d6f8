#!/usr/bin/env bash
# Fills the published-style 15x15 grids of bench/grids (am15_*.grid: American newspaper kind,
# rotational symmetry, 72-78 words, all slots of 3+ letters, two with three full-width slots)
# with ravlo-cli build (each engine) and qxw's batch filler: for each grid and seed one crossword
# within LIMIT seconds. Prints per program the crosswords filled (checked by build_check.sh
# against the list) and the median time of the filled ones.
#
# usage: published15.sh [LIMIT [SEEDS [PROGRAMS]]]   (defaults 30, 5, "arc walk qxw")
#        GRIDS="bench/grids/dense15.grid bench/grids/dense15b.grid" published15.sh 600 1 "arc qxw"
#        (the dense grids: dense15 has 34 blocks and 33 slots of 6-8 letters; dense15b has 32
#        blocks, 72 slots of 3-8 letters, 35 of them of 6-8: of twelve grids drawn at random
#        with 32-36 blocks, the one with the most such slots among those qxw left unfilled in 60 s)
# Needs a built ravlo-cli (RAVLO_CLI, default build/ravlo-cli) and qxw (bench/install-peers.sh).
# Runs one at a time, all at the lowest priority (a build run lowers its own; qxw is started
# with nice 19); the times are wall-clock seconds of whole processes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
limit=${1:-30}
seeds=${2:-5}
programs=${3:-arc walk qxw}
grids=${GRIDS:-$(ls "$here"/grids/am15_*.grid)}
qxw=${QXW:-$(command -v qxw || echo /usr/games/qxw)}
export QXW="$qxw"
[ -x "$cli" ] || { echo "published15: $cli is not built" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-pub.XXXXXX")
trap 'rm -rf "$work"' EXIT
list=$work/english.txt
LC_ALL=C grep -E '^[a-z]{2,25}$' /usr/share/dict/american-english > "$list"
now() { date +%s.%N; }
calc() { awk "BEGIN { print ($1) }"; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-8s %-10s %s\n' program grid "seconds per seed (- = none within the limit)"
for program in $programs; do
  : > "$work/times-$program"
  filled=0 total=0
  for grid in $grids; do
    name=$(basename "$grid" .grid)
    read -r width height < <(head -1 "$grid")
    model=$work/$name.ktd
    { head -1 "$grid"; tail -n +2 "$grid" | tr '.' '\333'; } > "$model"
    "$here/grid2deck.sh" "$grid" > "$work/$name.qxd"
    line=""
    for seed in $(seq 1 "$seeds"); do
      out=$work/out-$program-$name-$seed
      mkdir -p "$out"
      start=$(now)
      if [ "$program" = qxw ]; then
        nice -n 19 "$here/qxw_fill.sh" "$work/$name.qxd" "$width" "$height" "$list" "$seed" "$out/q" "$limit" || true
      else
        timeout $((limit + 5)) "$cli" build --model "$model" --dict "$list" -n 1 --seed "$seed" \
          --engine "$program" --timeout "$limit" --give-up "$limit" -o "$out" \
          > /dev/null 2>&1 < /dev/null || true
      fi
      secs=$(calc "$(now) - $start")
      total=$((total + 1))
      if ls "$out"/* > /dev/null 2>&1 && "$here/build_check.sh" "$list" "$out"/* > /dev/null 2>&1 &&
         [ "$(calc "$secs <= $limit + 1")" = 1 ]; then
        filled=$((filled + 1))
        echo "$secs" >> "$work/times-$program"
        line="$line $(printf '%.2f' "$secs")"
      else
        line="$line -"
      fi
    done
    printf '%-8s %-10s %s\n' "$program" "$name" "$line"
  done
  printf '%-8s %-10s filled %d of %d, median %s s\n' "$program" total "$filled" "$total" \
    "$(median < "$work/times-$program")"
done
