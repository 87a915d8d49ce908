#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets in Release (not the tests, benchmarks
# or tools) and starts it. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
slime_install_packages && slime_build_game
exec ./build/slime "$@"
