#!/usr/bin/env bash
# Pictures of the installer's destination page and copying page under Xvfb, saved as
# docs/setup-destination.png and docs/setup-copying.png. Builds the medium first and installs
# into a throw-away HOME, so nothing of this machine is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target medium >/dev/null
medium=$(cd "$BUILD_DIR/medium" && pwd)
docs=$PWD/docs
work=$(mktemp -d "${TMPDIR:-/tmp}/ravlo-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export RAVLO_REGISTRY=$work/registry.ini
mkdir -p "$HOME"
# welcome -> destination (picture) -> folder -> ready -> copying (picture once copied) -> Finish
xvfb-run -a -s "-screen 0 1024x768x24" "$medium/setup" --script \
  "btnNext,grab:$docs/setup-destination.png,btnNext,btnNext,btnNext,grab:$docs/setup-copying.png,btnNext"
echo "wrote $docs/setup-destination.png and $docs/setup-copying.png"
