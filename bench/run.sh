#!/usr/bin/env bash
# Runs the benchmarks on a display of their own (Xvfb, 1080 x 1920), from a Release build.
#   bench/run.sh [build-dir] [benchmark options...]     (default build-dir: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target slime_bench slime >/dev/null
tmp=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
read -r -t 10 number <"$tmp/display" || { echo "bench: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$build/bench/slime_bench" "$@"
