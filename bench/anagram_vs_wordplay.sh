#!/bin/bash
# Compares `ravlo-cli anagram` with Debian's wordplay on one cleaned English word list: for each
# text and word limit both must give the same set of answers (words sorted within an answer,
# answers sorted), and the time ratio ravlo/wordplay is the figure (best of REPEAT runs each,
# dictionary loading included on both sides). Times are the CPU time (user + system) the
# program used, which the load of a shared machine disturbs far less than wall time.
#
# usage: bench/anagram_vs_wordplay.sh [RAVLO_CLI]
#   RAVLO_CLI   the built ravlo-cli (default: build/ravlo-cli beside this folder)
#   env REPEAT  runs per program and case (default 3); MIN, MAX word lengths (default 3, 25)
# Needs: wordplay (Debian package wordplay), /usr/share/dict/american-english (wamerican), perl,
# python3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/ravlo-cli}
wordplay=$(command -v wordplay || echo /usr/games/wordplay)
source_list=/usr/share/dict/american-english
repeat=${REPEAT:-3}
min=${MIN:-3}
max=${MAX:-25}

for need in "$cli" "$wordplay" "$source_list"; do
  if [ ! -e "$need" ]; then
    echo "anagram_vs_wordplay.sh: $need is missing" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same list for both: lower-case a-z words only.
LC_ALL=C grep -E '^[a-z]+$' "$source_list" > "$work/words.txt"

texts=(dormitory university persiangulf schoolmaster clinteastwood adecimalpoint anagramsearch
       dictionarywords listentothemusic conversationalist williamshakespeare constructionprogram
       internationalsoccer)

# Words sorted within an answer, answers sorted.
normalise() {
  tr 'A-Z' 'a-z' < "$1" | perl -lane 'print join(" ", sort @F)' | LC_ALL=C sort
}

# Best CPU time (user + system) in milliseconds of REPEAT runs of "$@", output kept in $out.
best_ms() {
  local out=$1; shift
  python3 - "$repeat" "$out" "$@" <<'PY'
import resource, subprocess, sys
repeat, out, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
best = None
for _ in range(repeat):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(out, "wb") as f:
        subprocess.run(cmd, stdout=f, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    best = used if best is None else min(best, used)
print(round(best * 1000))
PY
}

printf '| text | letters | words | answers | wordplay CPU s | ravlo CPU s | ratio | same |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---|\n'
total_w=0
total_r=0
status=0
for text in "${texts[@]}"; do
  for words in 3 4; do
    tw=$(best_ms "$work/wp.out" "$wordplay" "$text" -siva -n"$min" -m"$max" -d"$words" -f "$work/words.txt")
    tr_=$(best_ms "$work/rv.out" "$cli" anagram "$text" --dict "$work/words.txt" --min "$min" \
          --max "$max" --words "$words" --answers 0)
    normalise "$work/wp.out" > "$work/wp.norm"
    normalise "$work/rv.out" > "$work/rv.norm"
    if cmp -s "$work/wp.norm" "$work/rv.norm"; then same=yes; else same=NO; status=1; fi
    answers=$(wc -l < "$work/rv.norm")
    total_w=$((total_w + tw))
    total_r=$((total_r + tr_))
    awk -v t="$text" -v n="${#text}" -v d="$words" -v a="$answers" -v w="$tw" -v r="$tr_" -v s="$same" \
      'BEGIN { printf "| %s | %d | %d | %d | %.3f | %.3f | %.2f | %s |\n", t, n, d, a, w/1000, r/1000, (w ? r/w : 0), s }'
  done
done
awk -v w="$total_w" -v r="$total_r" \
  'BEGIN { printf "| **all** | | | | %.3f | %.3f | %.2f | |\n", w/1000, r/1000, (w ? r/w : 0) }'
exit $status
