#!/usr/bin/env bash
# Builds one crossword dictionary per language (build/data/dict/*.dic) from the word lists that
# Debian's packages install, cleaned for crosswords and converted by `ravlo-cli dict convert`.
#
# Cleaning, the same for every list:
#   - only entries made of letters, 2 to 25 of them (no apostrophes, hyphens, digits or blanks);
#   - entries that begin with an upper-case letter are proper nouns and are dropped, except in
#     German, where every noun is capitalised and the capitalised entries are the nouns.
# The lists stay in their own encoding: UTF-8 lists are cleaned in a UTF-8 locale, the
# ISO-8859-1 ones (Swedish, Norwegian) byte by byte; ravlo-cli recognises UTF-8 and converts it.
#
# A list that is not installed is skipped with a note. A dictionary newer than its list, the
# cli and this script is left alone, so running the script again is cheap.
# RAVLO_CLI names the ravlo-cli to use (default: build/ravlo-cli beside data/); RAVLO_DICT_DIR the
# folder to write into (default: build/data/dict, where the programs in build/ look for them).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cli=${RAVLO_CLI:-$root/build/ravlo-cli}
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
out=${RAVLO_DICT_DIR:-$root/build/data/dict}
self=$here/make-dicts.sh

if [ ! -x "$cli" ]; then
  echo "make-dicts: $cli is not built (build the suite first, or set RAVLO_CLI)" >&2
  exit 1
fi
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-dicts.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Letters of ISO-8859-1 (A-Z, a-z, À-Ö, Ø-ö, ø-ÿ) and the lower-case ones, as raw bytes.
latin1_letters=$'A-Za-z\xC0-\xD6\xD8-\xF6\xF8-\xFF'
latin1_lower=$'a-z\xDF-\xF6\xF8-\xFF'

# clean ENCODING KEEP_CAPITALS < list > cleaned
clean() {
  local encoding=$1 keep_caps=$2
  if [ "$encoding" = utf8 ]; then
    if [ "$keep_caps" = yes ]; then
      LC_ALL=C.UTF-8 grep -E '^[[:alpha:]]{2,25}$' || true
    else
      LC_ALL=C.UTF-8 grep -E '^[[:lower:]][[:alpha:]]{1,24}$' || true
    fi
  else
    if [ "$keep_caps" = yes ]; then
      LC_ALL=C grep -a -E "^[$latin1_letters]{2,25}\$" || true
    else
      LC_ALL=C grep -a -E "^[$latin1_lower][$latin1_letters]{1,24}\$" || true
    fi
  fi
}

# make NAME LANG SOURCE PACKAGE ENCODING KEEP_CAPITALS [COMMAND...]
# SOURCE is the installed file the list comes from; COMMAND, when given, prints the list
# (for lists that are not plain files), otherwise SOURCE is the list.
make() {
  local name=$1 lang=$2 source=$3 package=$4 encoding=$5 keep_caps=$6
  shift 6
  local dic=$out/$name.dic
  if [ ! -e "$source" ]; then
    echo "make-dicts: skipping $name.dic: $source is not installed (package $package)"
    return 0
  fi
  if [ "$dic" -nt "$source" ] && [ "$dic" -nt "$cli" ] && [ "$dic" -nt "$self" ]; then
    echo "make-dicts: $name.dic is up to date"
    return 0
  fi
  local list=$work/$name.txt
  if [ $# -gt 0 ]; then
    "$@" | clean "$encoding" "$keep_caps" > "$list"
  else
    clean "$encoding" "$keep_caps" < "$source" > "$list"
  fi
  "$cli" dict convert "$list" "$dic" --lang "$lang"
}

make english       en /usr/share/dict/american-english       wamerican       utf8   no
make english-large en /usr/share/dict/american-english-large wamerican-large utf8   no
make danish        da /usr/share/dict/danish                 wdanish         utf8   no
make german        de /usr/share/dict/ngerman                wngerman        utf8   yes
make swedish       sv /usr/share/dict/swedish                wswedish        latin1 no
make norwegian     no /usr/share/dict/bokmaal                wnorwegian      latin1 no
make spanish       es /usr/share/dict/spanish                wspanish        utf8   no
# hunspell-is needs its numeric affix flags expanded, which unmunch gets wrong; aspell's
# Icelandic dictionary dumps as a plain list of full forms.
if command -v aspell > /dev/null; then
  make icelandic is /var/lib/aspell/is.rws aspell-is utf8 no aspell -d is dump master
else
  echo "make-dicts: skipping icelandic.dic: aspell is not installed (packages aspell, aspell-is)"
fi
