#!/usr/bin/env bash
# How a build run scales from one job to two on the grids of qxw_compare.sh, once with the
# saving place on the disk and once in memory (/dev/shm), so that what the search gains from a
# second core can be told apart from what the file system gives: on small grids a job writes
# hundreds of crosswords a second, and each is a new, synced file.
#
# usage: jobs_scaling.sh [COUNT [PAIRS]]      (defaults 6000 crosswords a run, 5 pairs)
#
# Each run writes COUNT crosswords and is timed from start to exit. The two forms run in turn,
# one job then two, PAIRS times, and the ratio is taken pair by pair: the speed of a shared
# machine drifts, and its disk more than its processors, so a ratio of two runs made side by side
# says more than one of two averages. The median pair is printed with the lowest and highest.
# Needs a built ravlo-cli (RAVLO_CLI, default build/ravlo-cli). Every run writes into a folder of
# its own, and nothing is deleted until the end: a file system that has just freed many inodes
# spends time skipping them when it hands out new ones, which would weigh on the later runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
count=${1:-6000}
pairs=${2:-5}
[ -x "$cli" ] || { echo "jobs_scaling: $cli is not built" >&2; exit 1; }
disk=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-jobs.XXXXXX")
mem=$(mktemp -d /dev/shm/ravlo-jobs.XXXXXX)
trap 'rm -rf "$disk" "$mem"' EXIT
list=$disk/english.txt
LC_ALL=C grep -E '^[a-z]{2,25}$' /usr/share/dict/american-english > "$list"

now() { date +%s.%N; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lowest() { printf '%s\n' "$@" | sort -g | head -1; }
highest() { printf '%s\n' "$@" | sort -g | tail -1; }

# run MODEL FOLDER JOBS: seconds for COUNT crosswords; stops the script if the run fails or
# writes fewer.
run() {
  local start end n
  mkdir -p "$2"
  start=$(now)
  "$cli" build --model "$1" --dict "$list" -n "$count" --timeout 30 --seed 1 -o "$2" \
    --jobs "$3" > /dev/null 2> "$disk/err" < /dev/null ||
    { echo "jobs_scaling: the build failed:" >&2; cat "$disk/err" >&2; exit 1; }
  end=$(now)
  n=$(find "$2" -type f -name 'x*' | wc -l)
  [ "$n" -eq "$count" ] || { echo "jobs_scaling: $2 holds $n crosswords, not $count" >&2; exit 1; }
  awk "BEGIN { print $end - $start }"
}

echo "$count crosswords a run, $pairs pairs; crosswords per minute are medians"
printf '%-6s %-8s %10s %10s %8s %8s %8s\n' grid place "1 job/min" "2 jobs/min" ratio lowest highest
for name in am10 am15; do
  grid=$here/qxw_$name.grid
  model=$disk/$name.ktd
  { head -1 "$grid"; tail -n +2 "$grid" | tr '.' '\333'; } > "$model"
  for place in disk memory; do
    base=$disk
    [ "$place" = memory ] && base=$mem
    ones=() twos=() ratios=()
    for p in $(seq 1 "$pairs"); do
      t1=$(run "$model" "$base/$name-1-$p" 1)
      t2=$(run "$model" "$base/$name-2-$p" 2)
      ones+=("$t1")
      twos+=("$t2")
      ratios+=("$(awk "BEGIN { print $t1 / $t2 }")")
    done
    printf '%-6s %-8s %10.0f %10.0f %8.2f %8.2f %8.2f\n' "$name" "$place" \
      "$(awk "BEGIN { print $count * 60 / $(median "${ones[@]}") }")" \
      "$(awk "BEGIN { print $count * 60 / $(median "${twos[@]}") }")" \
      "$(median "${ratios[@]}")" "$(lowest "${ratios[@]}")" "$(highest "${ratios[@]}")"
  done
done
