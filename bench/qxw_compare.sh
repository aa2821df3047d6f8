#!/usr/bin/env bash
# Compares ravlo-cli build with Debian's qxw (batch filler) on American-style grids with the
# cleaned English list: distinct valid crosswords per minute, and the share of 30-second
# attempts that bring a crossword.
#
# usage: qxw_compare.sh [BUDGET_SECONDS [ATTEMPTS]]     (defaults 120 and 10)
# Needs a built ravlo-cli (RAVLO_CLI, default build/ravlo-cli) and qxw (package qxw).
#
# Throughput: each program runs for BUDGET seconds, one process at a time: ravlo-cli as one build
# run with its default options (the arc search), the same with --jobs 2, and the walk search with
# the start values of the fuzzy parameters (its restarts cut a try short after 4096, 4096, 8192,
# ... search steps); a try that passes 30 s is given up; qxw as one process per crossword with a
# new seed (a process that passes 30 s is killed). Every file is checked
# by build_check.sh against the list; only distinct valid crosswords count.
# Attempts: ATTEMPTS runs of each program with their own seeds, each stopped after 30 s; an
# attempt succeeds when a valid crossword came out.
# A build run lowers its own priority to the lowest (nice 19); qxw is run at that priority too,
# so that other work on the machine slows both alike.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
budget=${1:-120}
attempts=${2:-10}
qxw=${QXW:-$(command -v qxw || echo /usr/games/qxw)}
export QXW="$qxw"
[ -x "$cli" ] || { echo "qxw_compare: $cli is not built" >&2; exit 1; }
[ -x "$qxw" ] || { echo "qxw_compare: qxw is not installed (apt-get install qxw)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-qxw.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The list make-dicts.sh builds english.dic from, kept to the letters a-z so that both
# programs read exactly the same words.
list=$work/english.txt
LC_ALL=C grep -E '^[a-z]{2,25}$' /usr/share/dict/american-english > "$list"
echo "word list: $(wc -l < "$list") words (wamerican, a-z only)"

now() { date +%s.%N; }
# calc EXPRESSION: floating-point arithmetic without bc.
calc() { awk "BEGIN { print ($1) }"; }
elapsed() { calc "$(now) - $1"; }

declare -A rate
printf '%-10s %-24s %10s %9s %10s %9s %12s\n' grid program crosswords seconds "per min" attempts "ok in 30 s"
for name in am10 am15; do
  grid=$here/qxw_$name.grid
  read -r width height < <(head -1 "$grid")
  model=$work/$name.ktd
  { head -1 "$grid"; tail -n +2 "$grid" | tr '.' '\333'; } > "$model"
  deck=$work/$name.qxd
  "$here/grid2deck.sh" "$grid" > "$deck"

  # ravlo-cli, three times: default options, default options on two jobs, the walk search.
  for variant in default jobs2 walk; do
    par=()
    [ "$variant" = jobs2 ] && par=(--jobs 2)
    [ "$variant" = walk ] && par=(--engine walk)
    out=$work/ravlo-$name-$variant
    mkdir -p "$out"
    "$cli" build --model "$model" --dict "$list" -n 1000000 --timeout 30 --seed 1 -o "$out" \
      "${par[@]}" > /dev/null 2> "$work/ravlo.err" < /dev/null &
    pid=$!
    sleep "$budget"
    kill -INT "$pid" 2> /dev/null || true
    wait "$pid" || true
    secs=$(grep -o '[0-9.]* s (' "$work/ravlo.err" | grep -o '^[0-9.]*')
    # The folder, not a list of its files: a minute can bring more crosswords than one command
    # line can name.
    distinct=$("$here/build_check.sh" "$list" "$out" 2>/dev/null | tail -1 | awk '{ print $3 + 0 }' || true)
    ok=0
    for a in $(seq 1 "$attempts"); do
      d=$work/ravlo-try-$variant-$a
      mkdir -p "$d"
      timeout 30 "$cli" build --model "$model" --dict "$list" -n 1 --timeout 30 \
        --seed $((1000 + a)) "${par[@]}" -o "$d" > /dev/null 2>&1 < /dev/null || true
      if ls "$d"/x* > /dev/null 2>&1 && "$here/build_check.sh" "$list" "$d"/x* > /dev/null 2>&1; then
        ok=$((ok + 1))
      fi
    done
    printf '%-10s %-24s %10d %9.1f %10.2f %9d %11d%%\n' "$name" "ravlo-$variant" "$distinct" \
      "$secs" "$(calc "$distinct * 60 / $secs")" "$attempts" $((ok * 100 / attempts))
    rate[$variant]=$(calc "$distinct * 60 / $secs")
  done
  printf '%-10s --jobs 2 / --jobs 1: %.3f\n' "$name" "$(calc "${rate[jobs2]} / (${rate[default]} + 0.000001)")"

  # qxw: one process per crossword for the budget.
  out=$work/qxw-$name
  mkdir -p "$out"
  start=$(now)
  seed=1
  while [ "$(calc "$(elapsed "$start") < $budget")" = 1 ]; do
    nice -n 19 "$here/qxw_fill.sh" "$deck" "$width" "$height" "$list" "$seed" "$out/q$seed" 30 || true
    seed=$((seed + 1))
  done
  secs=$(elapsed "$start")
  distinct=0
  if ls "$out"/q* > /dev/null 2>&1; then
    distinct=$("$here/build_check.sh" "$list" "$out"/q* 2>/dev/null | tail -1 | awk '{ print $3 + 0 }' || true)
  fi
  ok=0
  for a in $(seq 1 "$attempts"); do
    f=$work/qxw-try-$a
    if nice -n 19 "$here/qxw_fill.sh" "$deck" "$width" "$height" "$list" $((1000 + a)) "$f" 30 &&
       "$here/build_check.sh" "$list" "$f" > /dev/null 2>&1; then ok=$((ok + 1)); fi
  done
  printf '%-10s %-24s %10d %9.1f %10.2f %9d %11d%%\n' "$name" qxw "$distinct" "$secs" \
    "$(calc "$distinct * 60 / $secs")" "$attempts" $((ok * 100 / attempts))
  qxw_rate=$(calc "$distinct * 60 / $secs")
  if [ "$(calc "$qxw_rate > 0")" = 1 ]; then
    printf '%-10s ours/qxw %.3f (default), %.3f (--jobs 2), %.3f (walk search)\n' \
      "$name" "$(calc "${rate[default]} / $qxw_rate")" "$(calc "${rate[jobs2]} / $qxw_rate")" \
      "$(calc "${rate[walk]} / $qxw_rate")"
  fi
done
