#!/usr/bin/env bash
# Takes docs/main-window.png: the main window with a filled 15x15 model and the advanced menu
# open, drawn on a virtual X server. Usage: scripts/screenshot-gui.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
cmake --build "$build" --target ravlo-screenshot >/dev/null
RAVLO_DATA_DIR="$build/data" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/ravlo-screenshot" "$here/docs/main-window.png"
echo "wrote $here/docs/main-window.png"
