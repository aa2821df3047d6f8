#!/usr/bin/env bash
# How a build run scales from one job to two on the grids of qxw_compare.sh, once with the
# saving place on the disk and once in memory (/dev/shm), so that what the search gains from a
# second core can be told apart from what the file system gives: on small grids a job writes
# hundreds of crosswords a second, and each is a new, synced file.
#
# usage: jobs_scaling.sh [SECONDS]      (default 30 per run)
# Needs a built ravlo-cli (RAVLO_CLI, default build/ravlo-cli). Every run writes into a folder of
# its own, and nothing is deleted until the end: a file system that has just freed many inodes
# spends time skipping them when it hands out new ones, which would weigh on the later runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
secs=${1:-30}
[ -x "$cli" ] || { echo "jobs_scaling: $cli is not built" >&2; exit 1; }
disk=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-jobs.XXXXXX")
mem=$(mktemp -d /dev/shm/ravlo-jobs.XXXXXX)
trap 'rm -rf "$disk" "$mem"' EXIT
list=$disk/english.txt
LC_ALL=C grep -E '^[a-z]{2,25}$' /usr/share/dict/american-english > "$list"

printf '%-6s %-8s %10s %10s %10s\n' grid place "1 job/min" "2 jobs/min" ratio
for name in am10 am15; do
  grid=$here/qxw_$name.grid
  model=$disk/$name.ktd
  { head -1 "$grid"; tail -n +2 "$grid" | tr '.' '\333'; } > "$model"
  for place in disk memory; do
    base=$disk
    [ "$place" = memory ] && base=$mem
    declare -A rate=()
    for jobs in 1 2; do
      out=$base/$name-$jobs
      mkdir -p "$out"
      "$cli" build --model "$model" --dict "$list" -n 1000000 --timeout 30 --seed 1 -o "$out" \
        --jobs "$jobs" > /dev/null 2> "$disk/err" < /dev/null &
      pid=$!
      sleep "$secs"
      kill -INT "$pid" 2> /dev/null || true
      wait "$pid" || true
      n=$(find "$out" -type f -name 'x*' | wc -l)
      s=$(grep -o '[0-9.]* s (' "$disk/err" | grep -o '^[0-9.]*')
      rate[$jobs]=$(awk "BEGIN { print $n * 60 / $s }")
    done
    printf '%-6s %-8s %10.0f %10.0f %10.2f\n' "$name" "$place" "${rate[1]}" "${rate[2]}" \
      "$(awk "BEGIN { print ${rate[2]} / ${rate[1]} }")"
  done
done
