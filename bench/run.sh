#!/usr/bin/env bash
# Runs the benchmarks on a display of their own (Xvfb, 1080 x 1920), from a Release build.
#   bench/run.sh [build-dir] [benchmark options...]     (default build-dir: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
slime_install_packages "${SLIME_PACKAGES[@]}" "${SLIME_BENCH_PACKAGES[@]}"
build=${1:-build}
shift || true
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target slime_bench slime slime_sdl >/dev/null
tmp=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
read -r -t 10 number <"$tmp/display" || { echo "bench: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$build/bench/slime_bench" "$@"

# Instructions of the frames that load a scene, against a play frame, counted by callgrind
# (Debian's valgrind, installed above) on the road from the splash to recipe 1, headless: every
# instruction under Runtime::finish_frame (where a requested scene is built and replaces the old)
# over the scenes loaded in frames, and every instruction under Runtime::step over the frames.
count() {  # <function> -> total instructions under it
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" --collect-atstart=no --toggle-collect="$1" \
    "$build/slime" --headless --input tests/playthroughs/road.txt --trace "$tmp/trace.txt" >/dev/null 2>&1
  callgrind_annotate "$tmp/cg.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
loading=$(count 'engine::Runtime::finish_frame()')
loads=$(($(grep -c '"ev":"scene"' "$tmp/trace.txt") - 1))
frames=$(tail -1 "$tmp/trace.txt" | sed 's/.*"f":\([0-9]*\).*/\1/')
stepping=$(count 'engine::Runtime::step(double, float)')
awk -v l="$loading" -v n="$loads" -v s="$stepping" -v f="$frames" 'BEGIN {
  per_load = l / n; per_frame = (s - l) / f
  printf "scene-load frame: %.2f M instructions (%d loads); play frame: %.0f instructions; %.0f x a play frame (goal: at most 0.5 M)\n",
    per_load / 1e6, n, per_frame, per_load / per_frame }'

