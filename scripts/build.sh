#!/usr/bin/env bash
# Configures and builds the suite into $BUILD_DIR (default build/), dictionaries included.
# RAVLO_SANITIZE=1 adds the sanitizers (and skips the benchmarks and dictionaries);
# RAVLO_WERROR=1 makes warnings errors (the project's own CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SAN=OFF
BENCH=ON
DICTS=ON
if [ "${RAVLO_SANITIZE:-0}" = 1 ]; then SAN=ON; BENCH=OFF; fi
DICTS_FROM=""
if [ -n "${RAVLO_SKIP_DICTS:-}" ]; then DICTS=OFF; DICTS_FROM=${RAVLO_DICTS_FROM:-}; fi
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" \
  -DRAVLO_SANITIZE=$SAN -DRAVLO_BUILD_BENCH=$BENCH -DRAVLO_BUILD_DICTS=$DICTS -DRAVLO_DICTS_FROM="$DICTS_FROM" \
  -DRAVLO_WERROR="${RAVLO_WERROR:-OFF}" >/dev/null
ninja -C "$BUILD_DIR" ${NINJA_JOBS:+-j$NINJA_JOBS}
