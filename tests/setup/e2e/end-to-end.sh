#!/usr/bin/env bash
# End to end: installs from the medium with a scripted setup into a fresh HOME, checks what the
# construction program reads at start (registry store values, settings lines, files), runs the
# installed program, then uninstalls and checks that nothing the installer wrote remains and
# nothing else was touched.
#
#   end-to-end.sh MEDIUM_DIR
#
# check_installed_program is the place for further checks of the installed programs.
set -euo pipefail

medium=$(cd "${1:?usage: end-to-end.sh MEDIUM_DIR}" && pwd)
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
check_installed_program

if "$target/UnInst" 2> "$work/uninst.log"; then pass "UnInst ran"; else fail "UnInst failed"; cat "$work/uninst.log" >&2; fi
after_files=$(snapshot | grep -v ' registry.ini.lock ' || true)
if [ "$after_files" = "$before_files" ]; then
  pass "nothing of the installation is left in HOME"
else
  fail "HOME differs after UnInst:"
  diff <(echo "$before_files") <(echo "$after_files") >&2 || true
fi
if [ "$(cat "$RAVLO_REGISTRY")" = "$before_store" ]; then
  pass "registry store as it was"
else
  fail "registry store differs after UnInst:"
  diff <(echo "$before_store") "$RAVLO_REGISTRY" >&2 || true
fi

echo "end-to-end: $failures failed"
[ "$failures" -eq 0 ]
