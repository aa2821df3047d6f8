#!/usr/bin/env bash
# Builds the suite (dictionaries included) and runs the whole test suite under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash scripts/build.sh
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
