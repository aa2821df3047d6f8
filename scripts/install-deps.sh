#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs to build, test and make its dictionaries.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  wamerican wamerican-large wdanish wngerman wswedish wspanish wnorwegian \
  aspell aspell-is \
  qt6-base-dev libgl1-mesa-dev ccache xvfb xauth fonts-dejavu-core fonts-dejavu-extra \
  >/dev/null
# Node and npm for the independent .xd reader: Debian's packages when the machine has no npm of
# its own (a machine with another Node.js build brings npm with it, and Debian's npm conflicts).
if ! command -v npm >/dev/null; then
  $SUDO apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null ||
    echo "install-deps: nodejs and npm could not be installed; the .xd reader tests will be skipped" >&2
fi
# The independent .xd reader of the export tests, into the build tree.
bash "$(dirname "$0")/install-xd-reader.sh"
