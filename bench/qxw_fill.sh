#!/usr/bin/env bash
# Fills one grid with qxw's batch filler and writes the result as a basic crossword.
#
# usage: qxw_fill.sh DECK WIDTH HEIGHT WORDLIST SEED OUT [TIMEOUT]
# DECK comes from grid2deck.sh. Exit status: 0 filled (OUT written), 1 no fill or timed out.
set -euo pipefail
if [ $# -lt 6 ]; then
  echo "usage: $0 DECK WIDTH HEIGHT WORDLIST SEED OUT [TIMEOUT]" >&2
  exit 2
fi
deck=$1 width=$2 height=$3 list=$4 seed=$5 out=$6 limit=${7:-30}
qxw=${QXW:-$(command -v qxw || echo /usr/games/qxw)}
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
if ! timeout "$limit" "$qxw" -b -a AZ -R "$seed" -d "$list" "$deck" > "$raw" 2>/dev/null; then
  exit 1
fi
# W<i> is the answer of the deck's i-th slot line (after the two directive lines); every cell
# name r<row>c<column> of that line takes the answer's letter at its place.
LC_ALL=C awk -v w="$width" -v h="$height" '
  FNR == NR { if (FNR > 2) { nslot++; slot[nslot - 1] = $0 } next }
  /^W[0-9]+ / { answer[substr($1, 2) + 0] = toupper($2) }
  END {
    for (i = 0; i < nslot; i++) {
      if (!(i in answer)) exit 1
      n = split(slot[i], cells, " ")
      for (k = 1; k <= n; k++) {
        split(substr(cells[k], 2), rc, "c")
        grid[rc[1] + 0, rc[2] + 0] = substr(answer[i], k, 1)
      }
    }
    printf "%d\t%d\n", w, h
    for (r = 0; r < h; r++) {
      line = ""
      for (c = 0; c < w; c++) line = line (((r, c) in grid) ? grid[r, c] : "#")
      print line
    }
  }
' "$deck" "$raw" > "$out.part" && mv "$out.part" "$out"
