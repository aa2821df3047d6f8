#!/usr/bin/env bash
# Builds the suite and runs the whole test suite under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash scripts/build.sh
if [ -x data/make-dicts.sh ] && [ -z "${RAVLO_SKIP_DICTS:-}" ]; then
  RAVLO_CLI="$BUILD_DIR/ravlo-cli" bash data/make-dicts.sh
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
