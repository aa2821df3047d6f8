#!/bin/sh
# Makes data/verbs.txt, the verb list of the anagram search, from WordNet's verb index
# (Debian package wordnet-base). The search reads at most 1998 entries without complaint and
# keeps them in a 20000-character area, so the list holds the 1998 verbs that WordNet's
# sense-tagged corpus uses most often, one a line in lower case, sorted.
#
# usage: data/make-verbs.sh [INDEX.VERB] [OUTPUT]
set -eu

index=${1:-/usr/share/wordnet/index.verb}
out=${2:-$(dirname "$0")/verbs.txt}
limit=1998
area=20000

if [ ! -r "$index" ]; then
  echo "make-verbs.sh: cannot read $index (install the package wordnet-base)" >&2
  exit 1
fi

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

# Fields of index.verb: lemma pos synset_cnt p_cnt ptr_symbol... sense_cnt tagsense_cnt offsets...
# The license header lines start with a blank. Multi-word entries hold '_'.
LC_ALL=C awk -v limit="$limit" '
  /^ / { next }
  {
    lemma = $1
    if (lemma !~ /^[a-z][a-z]+$/) next
    p = $4
    tagged = $(4 + p + 2)
    printf "%d\t%d\t%s\n", tagged, $3, lemma
  }' "$index" |
  LC_ALL=C sort -t "$(printf '\t')" -k1,1nr -k2,2nr -k3,3 |
  head -n "$limit" | cut -f3 | LC_ALL=C sort > "$tmp"

count=$(wc -l < "$tmp")
chars=$(awk '{ n += length($0) + 1 } END { print n + 0 }' "$tmp")
if [ "$count" -gt "$limit" ] || [ "$chars" -gt "$area" ]; then
  echo "make-verbs.sh: $count verbs in $chars characters do not fit the list area" >&2
  exit 1
fi
mv "$tmp" "$out"
trap - EXIT
echo "make-verbs.sh: wrote $count verbs ($chars characters) to $out" >&2
