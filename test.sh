#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test: the test suite, the scene
# checker and the whole playthroughs. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
slime_setup
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
./build/slime --check-scenes
# The window, screenshots and playthroughs under AddressSanitizer and UndefinedBehaviorSanitizer.
tools/sanitize.sh build-sanitize
# Hostile input, in a bounded budget (docs/reliability.md has the long campaigns): a million
# frames of random play over every scene under the sanitizers, and each fuzz target for a while.
LSAN_OPTIONS="suppressions=$PWD/tools/sanitize.supp:print_suppressions=0" \
  ./build/slime_monkey --game build-sanitize/slime --frames 1000000
FUZZ_FLAGS="-O1 -gline-tables-only" tools/fuzz/run.sh 10
echo "All tests passed."
