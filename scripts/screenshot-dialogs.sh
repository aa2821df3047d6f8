#!/bin/sh
# Pictures of the wizard, the anagram dialog and the parameter dialog on a virtual X server,
# written to docs/: docs/wizard.png, docs/anagram-dialog.png, docs/parameter-dialog.png.
# Usage: scripts/screenshot-dialogs.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target gui_DialogScreenshotsTest
mkdir -p "$root/docs"
RAVLO_SCREENSHOT_DIR="$root/docs" RAVLO_DATA_DIR="$build/data" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/gui_DialogScreenshotsTest"
ls -l "$root/docs/wizard.png" "$root/docs/anagram-dialog.png" "$root/docs/parameter-dialog.png"
