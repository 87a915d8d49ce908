#!/usr/bin/env bash
# Runs the benchmarks on a display of their own (Xvfb, 1080 x 1920), from a Release build.
#   bench/run.sh [build-dir] [benchmark options...]     (default build-dir: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
slime_install_packages "${SLIME_PACKAGES[@]}" "${SLIME_BENCH_PACKAGES[@]}"
build=${1:-build}
shift || true
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target slime_bench slime slime_sdl slime_sound slime_text >/dev/null
tmp=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
read -r -t 10 number <"$tmp/display" || { echo "bench: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$build/bench/slime_bench" "$@"

# Instructions counted by callgrind (Debian's valgrind, installed above), headless:
# - the frames that load a scene against a play frame, on the road from the splash to recipe 1 and
#   back to the recipe list and into recipe 1 again (bench/road_and_back.txt): every instruction
#   under Runtime::finish_frame (where a requested scene is built and replaces the old) over the
#   scenes loaded, the first three loads (scenes not seen before) apart from the last two (scenes
#   that come back, built from their parsed form);
# - the frames that build ahead the scene a loading screen leads to (SceneLibrary::work_ahead),
#   on the same road: the most instructions one of them took, each frame's call dumped apart;
# - the trigger phase's share of a play frame, over recipe 1 played through: every instruction
#   under TriggerOverlaps::deliver against those under Runtime::step less the scene loads.
count() {  # <function> <input script> [program options...] -> total instructions under it
  local function=$1 input=$2
  shift 2
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" --collect-atstart=no --toggle-collect="$function" \
    "$build/slime" --headless --input "$input" --trace "$tmp/trace.txt" "$@" >/dev/null 2>&1
  callgrind_annotate "$tmp/cg.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
frames_run() { tail -1 "$tmp/trace.txt" | sed 's/.*"f":\([0-9]*\).*/\1/'; }
loading_first=$(count 'engine::Runtime::finish_frame()' tests/playthroughs/road.txt)
loading_all=$(count 'engine::Runtime::finish_frame()' bench/road_and_back.txt)
loads=$(($(grep -c '"ev":"scene"' "$tmp/trace.txt") - 1))
frames=$(frames_run)
stepping=$(count 'engine::Runtime::step(double, float)' bench/road_and_back.txt)
awk -v first="$loading_first" -v all="$loading_all" -v n="$loads" -v s="$stepping" -v f="$frames" 'BEGIN {
  per_frame = (s - all) / f; per_first = first / 3; per_again = (all - first) / (n - 3)
  printf "scene-load frame: %.2f M instructions for a scene not seen before (3 loads), %.2f M for one that comes back (%d loads); play frame: %.0f instructions (goal: at most 0.5 M)\n",
    per_first / 1e6, per_again / 1e6, n - 3, per_frame }'
mkdir "$tmp/ahead"
valgrind --tool=callgrind --callgrind-out-file="$tmp/ahead/cg.out" --collect-atstart=no \
  --toggle-collect='engine::SceneLibrary::work_ahead(engine::Runtime&)' --dump-after='engine::SceneLibrary::work_ahead(engine::Runtime&)' \
  "$build/slime" --headless --input bench/road_and_back.txt >/dev/null 2>&1
cat "$tmp"/ahead/cg.out.* | awk '/^totals:/ && $2 > 1000 { n++; if ($2 > most) most = $2 } END {
  printf "building ahead: at most %.2f M instructions in a frame (%d frames built ahead; goal: at most 0.5 M)\n", most / 1e6, n }'
# - the frames of presses that load a screen at once, with no loading screen before them: home from
#   recipe 1's settings panel (bench/press_home.txt) and the back key from each recipe
#   (bench/press_back.txt). Every Runtime::step is dumped apart; the press frame is the one that
#   commits a scene, and the frames building ahead are those in which the builder advanced.
press() {  # <label> <input script> [program options...] -> one line
  local label=$1 input=$2
  shift 2
  rm -rf "$tmp/press" && mkdir "$tmp/press"
  valgrind --tool=callgrind --callgrind-out-file="$tmp/press/cg.out" --collect-atstart=no --compress-strings=no \
    --toggle-collect='engine::Runtime::step(double, float)' --dump-after='engine::Runtime::step(double, float)' \
    "$build/slime" --headless --input "$input" "$@" >/dev/null 2>&1
  for dump in "$tmp"/press/cg.out.*; do
    awk '/^totals:/ { t = $2 } /^c?fn=engine::Runtime::commit_scene/ { load = 1 } /^cfn=engine::SceneBuilder::advance/ { ahead = 1 }
      END { print t, load + 0, ahead + 0 }' "$dump"
  done | awk -v label="$label" '$2 { loads++; if ($1 > load) load = $1; next } $3 { n++; if ($1 > most) most = $1 }
    END { if (loads != 1) { printf "press load, %s: %d scenes loaded instead of one\n", label, loads; exit }
      printf "press load, %s: %.2f M instructions in the press frame; building ahead: %s (goal: at most 0.5 M)\n",
        label, load / 1e6, n ? sprintf("at most %.2f M in a whole frame, %d frames", most / 1e6, n) : "nothing" }'
}
press "home from recipe 1's panel" bench/press_home.txt --scene selection_1_gameplay
for n in 1 2 3; do press "the back key from recipe $n" bench/press_back.txt --scene "selection_${n}_gameplay"; done
recipe=(tests/playthroughs/recipe1.txt --scene selection_1_gameplay)
triggers=$(count 'engine::TriggerOverlaps::deliver()' "${recipe[@]}")
recipe_steps=$(count 'engine::Runtime::step(double, float)' "${recipe[@]}")
recipe_loads=$(count 'engine::Runtime::finish_frame()' "${recipe[@]}")
awk -v t="$triggers" -v s="$recipe_steps" -v l="$recipe_loads" 'BEGIN {
  printf "trigger phase: %.1f %% of recipe 1'"'"'s play frames (%.0f of %.0f instructions a run; goal: at most 15 %%)\n",
    100 * t / (s - l), t, s - l }'
