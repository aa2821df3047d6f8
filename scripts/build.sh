#!/usr/bin/env bash
# Configures and builds the suite into $BUILD_DIR (default build/); RAVLO_SANITIZE=1 adds the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SAN=OFF
BENCH=ON
if [ "${RAVLO_SANITIZE:-0}" = 1 ]; then SAN=ON; BENCH=OFF; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAVLO_SANITIZE=$SAN -DRAVLO_BUILD_BENCH=$BENCH >/dev/null
ninja -C "$BUILD_DIR" ${NINJA_JOBS:+-j$NINJA_JOBS}
