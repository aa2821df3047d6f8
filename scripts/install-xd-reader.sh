#!/usr/bin/env bash
# Installs the independent .xd reader that the export tests read their files with
# (xd-crossword-tools-parser from the npm registry, no dependencies of its own) into a folder of
# the build tree, never the source tree: DIR/node_modules (DIR defaults to $BUILD_DIR/node-tools).
set -euo pipefail
cd "$(dirname "$0")/.."
DIR=${1:-${BUILD_DIR:-build}/node-tools}
if ! command -v npm >/dev/null; then
  echo "install-xd-reader: npm is missing; the .xd reader tests will be skipped" >&2
  exit 0
fi
mkdir -p "$DIR"
if ! npm install --prefix "$DIR" --no-save --no-package-lock --no-audit --no-fund --loglevel=error \
     xd-crossword-tools-parser@12.1.2 >/dev/null; then
  echo "install-xd-reader: npm could not install xd-crossword-tools-parser; the .xd reader tests will be skipped" >&2
fi
