#!/usr/bin/env bash
# End to end in the other installer languages: for each language, a scripted setup installs from
# the medium into a fresh HOME, the installed ravlo-cli builds a crossword from each installed
# template with the dictionary that language's installation copied, and UnInst leaves HOME as it
# was.
#
#   other-languages.sh MEDIUM_DIR [LANGUAGE...]      (default: 6 7 10)
set -euo pipefail

medium=$(cd "${1:?usage: other-languages.sh MEDIUM_DIR [LANGUAGE...]}" && pwd)
shift
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(6 7 10)
work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-languages.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
unset RAVLO_DATA_DIR
failures=0

fail() { echo "other-languages: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "other-languages: ok: $*"; }

for language in "${languages[@]}"; do
  # language | dictionary | language id in the templates | saving place below the target
  case $language in
    6) dictionary=danish.dic sprog=0 store=Lager ;;
    7) dictionary=german.dic sprog=2 store=Lagern ;;
    10) dictionary=spanish.dic sprog=9 store=Magasin ;;
    *) echo "other-languages: no case for language $language" >&2; exit 2 ;;
  esac
  export HOME=$work/$language/home
  export XDG_DATA_HOME=$HOME/.local/share
  export XDG_CONFIG_HOME=$HOME/.config
  export RAVLO_REGISTRY=$work/$language/registry.ini
  target=$XDG_DATA_HOME/Tavrik
  mkdir -p "$XDG_CONFIG_HOME"
  before=$(cd "$HOME" && find . -mindepth 1 | LC_ALL=C sort)

  if ! "$medium/setup" --language "$language" --script btnNext,btnNext,btnNext,btnNext,btnNext \
        2> "$work/setup-$language.log"; then
    fail "[$language] setup ended with status $?"
    cat "$work/setup-$language.log" >&2
    continue
  fi
  pass "[$language] setup ran to its end"
  [ -f "$target/Dic/$dictionary" ] && pass "[$language] $dictionary installed" \
    || fail "[$language] $target/Dic/$dictionary missing"

  for n in 1 2 3 4 5 6; do
    template=model$n.skb
    if grep -qx "Trie=$dictionary" "$target/Ravlo/$template" && grep -qx "Sprog=$sprog" "$target/Ravlo/$template"; then
      :
    else
      fail "[$language] $template does not name $dictionary and language $sprog:"
      cat "$target/Ravlo/$template" >&2
      continue
    fi
    if out=$(cd "$target/Ravlo" && ./ravlo-cli build "$template" -n 1 --seed 7 2> "$work/build.log"); then
      case $out in
        "$target/$store/"*) pass "[$language] $template built $(basename "$out") in $store" ;;
        *) fail "[$language] $template wrote '$out', not into $target/$store" ;;
      esac
      [ -n "$out" ] && rm -f "$out"
    else
      fail "[$language] ravlo-cli build $template failed:"
      cat "$work/build.log" >&2
    fi
  done

  if "$target/UnInst" 2> "$work/uninst.log"; then
    after=$(cd "$HOME" && find . -mindepth 1 | LC_ALL=C sort)
    if [ "$after" = "$before" ]; then
      pass "[$language] UnInst left HOME as it was"
    else
      fail "[$language] HOME differs after UnInst:"
      diff <(echo "$before") <(echo "$after") >&2 || true
    fi
  else
    fail "[$language] UnInst failed"
    cat "$work/uninst.log" >&2
  fi
done

echo "other-languages: $failures failed"
[ "$failures" -eq 0 ]
