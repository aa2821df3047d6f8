#!/usr/bin/env bash
# Checks basic crosswords against a plain word list, independently of the program that made
# them: the size line, one row per grid row of that width, no blank square, every run of two or
# more letters a word of the list (compared without regard to case), and no word twice in a
# crossword. Prints one line per faulty file and, at the end, "N valid, M distinct, K faulty".
#
# usage: build_check.sh WORDLIST FILE...
#        build_check.sh WORDLIST DIR     (every file of DIR not starting with a dot: for folders
#                                         with more crosswords than one command line can name)
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 WORDLIST FILE..." >&2
  exit 2
fi
list=$1
shift
names=""
if [ $# -eq 1 ] && [ -d "$1" ]; then
  names=$(mktemp)
  trap 'rm -f "$names"' EXIT
  find "$1" -maxdepth 1 -type f ! -name '.*' | sort > "$names"
  set --
fi
LC_ALL=C awk -v names="$names" '
  BEGIN { if (names != "") { ARGC = 2; while ((getline f < names) > 0) ARGV[ARGC++] = f; close(names) } }
  FNR == NR { w = toupper($0); sub(/\r$/, "", w); words[w] = 1; next }
  FNR == 1 {
    if (file != "") finish()
    file = FILENAME; ok = 1; why = ""; n = split($0, size, "\t")
    if (n != 2 || size[1] !~ /^[0-9]+$/ || size[2] !~ /^[0-9]+$/) { ok = 0; why = "bad size line" }
    width = size[1] + 0; height = size[2] + 0; rows = 0; text = ""
    next
  }
  { rows++; row[rows] = $0; text = text $0 "\n"
    if (length($0) != width) { ok = 0; why = "row " rows " is not " width " wide" } }
  function run(word) {
    if (length(word) < 2) return
    if (!(word in words)) { ok = 0; why = word " is not in the list" }
    if (word in seen) { ok = 0; why = word " stands twice" }
    seen[word] = 1
  }
  function finish(   r, c, ch, cur) {
    if (ok && rows != height) { ok = 0; why = "has " rows " rows, not " height }
    delete seen
    if (ok) {
      for (r = 1; r <= height; r++) {
        cur = ""
        for (c = 1; c <= width + 1; c++) {
          ch = c <= width ? substr(row[r], c, 1) : "#"
          if (ch == "#") { run(cur); cur = "" } else if (ch !~ /[A-Z]/) { ok = 0; why = "blank or foreign square" } else cur = cur ch
        }
      }
      for (c = 1; c <= width; c++) {
        cur = ""
        for (r = 1; r <= height + 1; r++) {
          ch = r <= height ? substr(row[r], c, 1) : "#"
          if (ch == "#") { run(cur); cur = "" } else cur = cur ch
        }
      }
    }
    if (ok) { valid++; if (!(text in distinct)) { distinct[text] = 1; ndistinct++ } }
    else { faulty++; print file ": " why }
  }
  END {
    if (file != "") finish()
    printf "%d valid, %d distinct, %d faulty\n", valid, ndistinct, faulty
    exit faulty > 0
  }
' "$list" "$@"
