#!/usr/bin/env bash
# End to end: installs from the medium with a scripted setup into a fresh HOME, checks what the
# construction program reads at start (registry store values, settings lines, files), runs the
# installed program, then uninstalls and checks that nothing the installer wrote remains and
# nothing else was touched.
#
#   end-to-end.sh MEDIUM_DIR [QT_PLUGIN_DIR]
#
# QT_PLUGIN_DIR holds generic/libravlodriver.so (tests/support/ravlodriver): with it, the
# installed desktop program is started as it stands and driven through its menu by that plugin,
# which Qt loads for its own "-plugin" option.
#
# check_installed_program is the place for further checks of the installed programs.
set -euo pipefail

medium=$(cd "${1:?usage: end-to-end.sh MEDIUM_DIR [QT_PLUGIN_DIR]}" && pwd)
plugins=${2:+$(cd "$2" && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CONFIG_HOME=$HOME/.config
export RAVLO_REGISTRY=$work/registry.ini
export QT_QPA_PLATFORM=offscreen
unset RAVLO_DATA_DIR
target=$XDG_DATA_HOME/Tavrik
failures=0
desktop_ran=no

fail() { echo "end-to-end: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "end-to-end: ok: $*"; }

# The default value of a key of the registry store.
registry_default() {
  awk -v key="[$1]" '
    tolower($0) == tolower(key) { inside = 1; next }
    /^\[/ { inside = 0 }
    inside && /^@="/ { v = substr($0, 4, length($0) - 4); gsub(/\\\\/, "\\", v); print v; exit }
  ' "$RAVLO_REGISTRY"
}

expect_default() {
  local got
  got=$(registry_default "$1")
  if [ "$got" = "$2" ]; then pass "$1 = $2"; else fail "$1 is '$got', expected '$2'"; fi
}

snapshot() { (cd "$HOME" && find . -mindepth 1 -printf '%p %y %s\n' | LC_ALL=C sort); }

# Something that was there before the installation and must be there after the uninstallation.
mkdir -p "$HOME/.local/share/applications/Other" "$XDG_CONFIG_HOME"
echo "someone else's" > "$HOME/.local/share/applications/Other/x.desktop"
printf '[HKEY_CURRENT_USER\\Software\\Other]\n"Keep"="me"\n' > "$RAVLO_REGISTRY"
before_files=$(snapshot)
before_store=$(cat "$RAVLO_REGISTRY")

# welcome -> destination -> program folder -> ready -> copying -> complete, Finish.
if "$medium/setup" --script btnNext,btnNext,btnNext,btnNext,btnNext 2> "$work/setup.log"; then
  pass "setup ran to its end"
else
  fail "setup ended with status $?"
  cat "$work/setup.log" >&2
fi

for f in UnInst UnInst.inf Ravlo/ravlo-cli Ravlo/q5us.ini Ravlo/model1.skb Ravlo/Skabelon/model1.ktd \
         Ravlo/Walk/model1.vej Ravlo/Walk/Wizard.par Dic/english.dic Dic/english-large.dic; do
  if [ -f "$target/$f" ]; then pass "installed $f"; else fail "missing $target/$f"; fi
done
[ -d "$target/Store" ] && pass "saving place made" || fail "no saving place $target/Store"
[ -f "$XDG_DATA_HOME/fonts/techncln.ttf" ] && pass "fonts copied" || fail "fonts not copied"

expect_default 'HKEY_CLASSES_ROOT\q5.Application\Gemmested' "$target/Store"
expect_default 'HKEY_CLASSES_ROOT\q5.Application\Dictionary' "$target/Dic"
expect_default 'HKEY_CLASSES_ROOT\q5.Application\Skabelon' "$target/Ravlo/Skabelon"
expect_default 'HKEY_CLASSES_ROOT\q5.Application\ModelOgVej' "$target/Ravlo/Walk"
expect_default 'HKEY_CLASSES_ROOT\q5.Application\CDRom' "$medium"

settings=$target/Ravlo/q5us.ini
for line in "Gemmested=$target/Store" "Skabelon=$target/Ravlo/Skabelon" "CDRom=$medium" \
            "Dictionary=$target/Dic" "ModelOgVej=$target/Ravlo/Walk" "Parametre=$target/Ravlo/Walk"; do
  if grep -qxF "$line" "$settings"; then pass "settings line $line"; else fail "settings lacks $line"; fi
done

# The installed programs start from their folder and find what the installation gave them.
check_installed_program() {
  local out
  if out=$(cd "$target/Ravlo" && ./ravlo-cli build model1.skb -n 1 --seed 7 2> "$work/build.log"); then
    case $out in
      "$target/Store/"*) pass "ravlo-cli built $out in the saving place" ;;
      *) fail "ravlo-cli wrote '$out', not into $target/Store"; cat "$work/build.log" >&2 ;;
    esac
    [ -n "$out" ] && rm -f "$out"
  else
    fail "ravlo-cli build from the installed place failed"
    cat "$work/build.log" >&2
  fi
}

# The desktop program, started offscreen from its folder with nothing but the registry store and
# the settings file to go by, as a user meets it: the first-crossword wizard opens by itself and
# is answered with Model 1 and one crossword (its template, dictionary and walk come from the
# installed folders); then "Make a basic crossword", then "Help Topics". Both crosswords must
# land in the saving place and read back whole; with no drawing program installed, each hand-over
# ends in the text editor ($VISUAL), which records the path. The wizard's pictures must be drawn
# from the installed models and the help page asked for must be the installed one (the driver
# takes the request instead of the desktop's browser).
check_installed_desktop_program() {
  if [ ! -x "$target/Ravlo/ravlo" ]; then
    echo "end-to-end: the medium holds no ravlo; the desktop program is not checked"
    return 0
  fi
  if [ -z "$plugins" ] || [ ! -f "$plugins/generic/libravlodriver.so" ]; then
    echo "end-to-end: no driver plugin given; the desktop program is not checked"
    return 0
  fi
  local drive=$work/drive.log edited=$work/edited.txt editor=$work/editor.sh before made f
  printf '#!/bin/sh\necho "$1" >> "%s"\n' "$edited" > "$editor"
  chmod +x "$editor"
  before=$(ls "$target/Store")
  desktop_ran=yes
  if (cd "$target/Ravlo" && VISUAL=$editor QT_PLUGIN_PATH=$plugins \
        timeout 120 ./ravlo -plugin "ravlodriver:$drive" > "$work/ravlo.log" 2>&1); then
    pass "ravlo ran and closed"
  else
    fail "ravlo ended with status $?"
    cat "$work/ravlo.log" >&2
  fi
  if grep -q '^wizard ' "$drive" 2> /dev/null && grep -qx "ended" "$drive"; then
    pass "ravlo ran the wizard and Make a basic crossword ($(grep '^title ' "$drive" | cut -c7-))"
  else
    fail "the driver did not get through the wizard and Make a basic crossword:"
    cat "$drive" >&2 2> /dev/null || true
  fi
  if [ "$(grep -c '^picture 10[2-7] drawn$' "$drive" 2> /dev/null)" -eq 6 ]; then
    pass "the wizard drew its six pictures from the installed models"
  else
    fail "the wizard's pictures were not all drawn:"
    grep '^picture ' "$drive" >&2 2> /dev/null || true
  fi
  if grep -qxF "help $target/Ravlo/help/index.html" "$drive" 2> /dev/null; then
    pass "Help Topics opens the installed $target/Ravlo/help/index.html"
  else
    fail "Help Topics did not open the installed help page:"
    grep '^help ' "$drive" >&2 2> /dev/null || true
  fi
  if grep -q '^message ' "$drive" 2> /dev/null; then
    fail "ravlo showed messages:"
    grep '^message ' "$drive" >&2
  fi
  made=$(comm -13 <(echo "$before") <(ls "$target/Store"))
  if [ "$(echo "$made" | grep -c .)" -eq 2 ]; then
    pass "ravlo built $(echo $made) in the saving place"
  else
    fail "ravlo left '$(echo $made)' in the saving place $target/Store, not two crosswords"
  fi
  for f in $made; do
    if (cd "$target/Ravlo" && ./ravlo-cli export "$target/Store/$f" --format xd -o "$work" \
          > /dev/null 2> "$work/export.log"); then
      pass "$f reads back whole (exported to xd)"
    else
      fail "$f does not read back:"
      cat "$work/export.log" >&2
    fi
    if grep -qxF "$target/Store/$f" "$edited" 2> /dev/null; then
      pass "the hand-over of $f fell back to the text editor"
    else
      fail "the text editor never got $target/Store/$f"
    fi
    rm -f "$target/Store/$f"
  done
}

check_installed_program
check_installed_desktop_program

if "$target/UnInst" 2> "$work/uninst.log"; then pass "UnInst ran"; else fail "UnInst failed"; cat "$work/uninst.log" >&2; fi
after_files=$(snapshot | grep -v ' registry.ini.lock ' || true)
if [ "$after_files" = "$before_files" ]; then
  pass "nothing of the installation is left in HOME"
else
  fail "HOME differs after UnInst:"
  diff <(echo "$before_files") <(echo "$after_files") >&2 || true
fi
# The desktop program writes its file-type registration at every start; it is the program's own,
# not the installer's, so UnInst leaves it. It must name the installed program, and is set aside
# before the comparison.
without_registration() {
  awk '
    /^\[/ {
      k = tolower($0)
      skip = k == "[hkey_classes_root\\q5.application]" ||
             k == "[hkey_classes_root\\q5.application\\defaulticon]" ||
             k == "[hkey_classes_root\\.skb]" ||
             k == "[hkey_classes_root\\q5.document.1]" ||
             k == "[hkey_classes_root\\q5.document.1\\defaulticon]"
    }
    !skip' "$RAVLO_REGISTRY"
}
after_store=$(cat "$RAVLO_REGISTRY")
if [ "$desktop_ran" = yes ]; then
  got=$(registry_default 'HKEY_CLASSES_ROOT\.skb')
  if [ "$got" = "$target/Ravlo/ravlo" ]; then pass ".skb registered to the installed ravlo"; else fail ".skb names '$got'"; fi
  after_store=$(without_registration)
fi
if [ "$after_store" = "$before_store" ]; then
  pass "registry store as it was"
else
  fail "registry store differs after UnInst:"
  diff <(echo "$before_store") <(echo "$after_store") >&2 || true
fi

echo "end-to-end: $failures failed"
[ "$failures" -eq 0 ]
