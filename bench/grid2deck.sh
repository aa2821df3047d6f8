#!/usr/bin/env bash
# Turns a grid file in the picture form (a basic crossword, or a model whose clue squares are
# '#') into a deck for qxw's batch filler: a first line ".RANDOM 2", ".UNIQUE 1" (no answer
# twice, as our search requires), then one line per slot of two or more squares, naming its
# cells r<row>c<column> (0-based); two slots that share a cell name cross there.
# Every square that is not '#' is an open square to fill; letters already in the grid are not
# carried over (the benchmark grids are empty).
#
# usage: grid2deck.sh GRID > DECK
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 GRID > DECK" >&2
  exit 2
fi
LC_ALL=C awk '
  NR == 1 { w = $1 + 0; h = $2 + 0; if (w < 1 || h < 1) { print "bad size line" > "/dev/stderr"; exit 1 } next }
  { sub(/\r$/, "") }
  NR - 1 <= h { row[NR - 2] = $0 }
  END {
    if (w < 1) exit 1
    print ".RANDOM 2"
    print ".UNIQUE 1"
    for (r = 0; r < h; r++) for (c = 0; c < w; c++) open[r, c] = (substr(row[r], c + 1, 1) != "#" && c < length(row[r]))
    for (r = 0; r < h; r++) {
      c = 0
      while (c < w) {
        if (!open[r, c]) { c++; continue }
        line = ""; n = 0
        while (c < w && open[r, c]) { line = line (n ? " " : "") "r" r "c" c; n++; c++ }
        if (n >= 2) print line
      }
    }
    for (c = 0; c < w; c++) {
      r = 0
      while (r < h) {
        if (!open[r, c]) { r++; continue }
        line = ""; n = 0
        while (r < h && open[r, c]) { line = line (n ? " " : "") "r" r "c" c; n++; r++ }
        if (n >= 2) print line
      }
    }
  }
' "$1"
