#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Arguments go to the game
# (try --help).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
slime_setup
exec ./build/slime "$@"
