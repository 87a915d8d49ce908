#!/usr/bin/env bash
# Runs the game under AddressSanitizer and UndefinedBehaviorSanitizer: 600 frames of the real
# window on a virtual X display (Xvfb), with sound through SDL's dummy driver so the mixer runs
# (any sound that cannot be read fails the run),
# a headless playthrough that writes 20 screenshots, the road (also with adverts that load) and
# recipe playthroughs headless, the engine's tests and the advertising tests. Then the engine's and
# the advertising tests again under ThreadSanitizer, with the road with adverts headless, in a build
# of their own (<build-dir>-thread) that holds only the engine, the scripts, the program and those
# tests (the advertising platform raises its events on a thread of its own). Any report fails the
# run.
#
#   tools/sanitize.sh [build-dir]      (default: build-sanitize; about 6 minutes from clean)
#
# Needs Debian's xvfb (the rest comes with the game's packages).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-sanitize}
jobs=$(nproc 2>/dev/null || echo 2)
started=$(date +%s)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLIME_SANITIZE=ON -DSLIME_TESTS=ON -DSLIME_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target slime slime_art slime_sounds slime_labels slime_engine_tests slime_ads_tests
thread_build="$build-thread"
cmake -S . -B "$thread_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLIME_SANITIZE_THREAD=ON -DSLIME_ASSETS=OFF \
  -DSLIME_TESTS=ON -DSLIME_BENCH=OFF >/dev/null
cmake --build "$thread_build" -j"$jobs" --target slime_engine_tests slime_ads_tests slime
built=$(date +%s)

out=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$out"' EXIT

# Leaks of the system's own libraries (X11, D-Bus, ALSA) at exit are not ours. Mesa unloads its
# drawing driver at exit, which would leave its memory without a name; preloading the driver
# keeps it mapped, so that its memory counts as still reachable.
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
dri=""
for d in /usr/lib/x86_64-linux-gnu/dri /usr/lib/aarch64-linux-gnu/dri /usr/lib/dri; do
  [ -f "$d/swrast_dri.so" ] && dri="$d/swrast_dri.so" && break
done
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A display of our own: Xvfb picks a free number and writes it to the pipe. With -noreset it
# stays as it is when a window closes; without, it starts itself over when its last client goes
# and, for that moment, refuses the next window.
mkfifo "$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
read -r -t 60 number <"$out/display" || { echo "sanitize: Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

echo "== 600 frames of the window (splash), sound on the dummy driver"
SDL_AUDIODRIVER=dummy LD_PRELOAD="$dri" "$build/slime" --frames 600 --window 540x960 --settings "$out/settings.txt" \
  --shot 5:"$out/window.png" 2>"$out/window.log" || { cat "$out/window.log" >&2; exit 1; }
echo "== 600 frames of the window (the art gallery, every picture)"
SDL_AUDIODRIVER=dummy LD_PRELOAD="$dri" "$build/slime" --scene gallery --frames 600 --settings "$out/settings.txt" \
  2>"$out/gallery.log" || { cat "$out/gallery.log" >&2; exit 1; }

# Every sound of those scenes is read: one that cannot be read stays silent for the whole run.
failed_sounds=$(cat "$out/window.log" "$out/gallery.log" |
  grep -c -e "^the sound .* cannot be read" -e "^there is no sound " -e "^no sound device" -e "^the sound needs " || true)
echo "   sounds that failed to load in the window: $failed_sounds"
if [ "$failed_sounds" -ne 0 ]; then
  grep -h -e "sound" "$out/window.log" "$out/gallery.log" >&2
  echo "sanitize: sounds failed to load in the window" >&2
  exit 1
fi

echo "== the splash playthrough headless, 20 screenshots"
shots=()
for i in $(seq 1 20); do shots+=(--shot "$(awk "BEGIN { print $i * 0.35 }"):$out/shot_$i.png"); done
"$build/slime" --headless --input tests/playthroughs/splash.txt --seconds 2 "${shots[@]}" \
  --trace "$out/trace.jsonl" 2>"$out/headless.log" || { cat "$out/headless.log" >&2; exit 1; }
count=$(ls "$out"/shot_*.png | wc -l)
[ "$count" -eq 20 ] || { echo "sanitize: $count screenshots instead of 20" >&2; exit 1; }

echo "== the road from the splash to recipe 1 (without adverts, and with adverts that load), and recipes 1 and 3 made to their ends, headless"
"$build/slime" --headless --input tests/playthroughs/road.txt --trace "$out/road.jsonl" 2>"$out/road.log" ||
  { cat "$out/road.log" >&2; exit 1; }
"$build/slime" --headless --ads fill --input tests/playthroughs/road_with_adverts.txt --trace "$out/road_ads.jsonl" \
  2>"$out/road_ads.log" || { cat "$out/road_ads.log" >&2; exit 1; }
"$build/slime" --headless --scene selection_1_gameplay --input tests/playthroughs/recipe1.txt \
  --trace "$out/recipe1.jsonl" 2>"$out/recipe1.log" || { cat "$out/recipe1.log" >&2; exit 1; }
"$build/slime" --headless --scene selection_3_gameplay --input tests/playthroughs/recipe3.txt \
  --trace "$out/recipe3.jsonl" 2>"$out/recipe3.log" || { cat "$out/recipe3.log" >&2; exit 1; }

for tests in engine ads; do
  echo "== the $tests tests"
  "$build/tests/slime_${tests}_tests" --gtest_brief=1 >"$out/${tests}_tests.log" 2>&1 ||
    { cat "$out/${tests}_tests.log" >&2; exit 1; }
done
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
for tests in engine ads; do
  echo "== the $tests tests under ThreadSanitizer"
  "$thread_build/tests/slime_${tests}_tests" --gtest_brief=1 >"$out/${tests}_tests_thread.log" 2>&1 ||
    { cat "$out/${tests}_tests_thread.log" >&2; exit 1; }
done
echo "== the road with adverts that load, headless, under ThreadSanitizer"
"$thread_build/slime" --headless --assets "$build/assets" --ads fill --input tests/playthroughs/road_with_adverts.txt \
  --trace "$out/road_thread.jsonl" 2>"$out/road_thread.log" || { cat "$out/road_thread.log" >&2; exit 1; }

if grep -l "runtime error\|WARNING: ThreadSanitizer\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer" "$out"/*.log; then
  echo "sanitize: a sanitizer reported" >&2
  exit 1
fi
ended=$(date +%s)
echo "Clean under ASan, UBSan and TSan: build $((built - started)) s, runs $((ended - built)) s."
