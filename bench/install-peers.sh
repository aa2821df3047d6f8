#!/usr/bin/env bash
# Installs the programs the benchmarks compare against or measure with (not needed for builds or tests).
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends time wordplay qxw wordnet-base >/dev/null
