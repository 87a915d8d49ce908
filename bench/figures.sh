#!/usr/bin/env bash
# The figures of a light frame, each against its goal, for one build or for two side by side in
# one run (a build of main before a change, then the build after it):
#   bench/figures.sh <build> [<build-before>]
# Release builds (slime_setup's). docs/performance.md ("Light frames") says what each row is and
# keeps the figures measured.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
(($#)) || builds=(build)
tmp=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
source tools/setup.sh
slime_install_packages "${SLIME_PACKAGES[@]}" "${SLIME_BENCH_PACKAGES[@]}"
# A display of our own for the window's rows (Xvfb, 1080 x 1920).
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
read -r -t 10 number <"$tmp/display" || { echo "figures: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

# row <figure> <goal> <value of each build...>: one line of the table.
row() {
  local figure=$1 goal=$2
  shift 2
  local line="$figure:"
  local i=0
  for value in "$@"; do
    line+=" ${builds[$i]}: $value;"
    i=$((i + 1))
  done
  echo "$line goal: $goal"
}

mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }

# Pictures shipped: every PNG of the art and of the gallery's labels.
pictures() { find "$1/assets/art" "$1/assets/labels" -name '*.png' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
# The release: what a player's install holds, the built assets without the gallery's labels
# (a development build's) and the program and its modules stripped of their symbols.
release() {
  local b=$1 total
  total=$(find "$b/assets" -path "$b/assets/labels" -prune -o -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  for f in slime libslime_sdl.so libslime_sound.so libslime_text.so; do
    [ -f "$b/$f" ] || continue
    strip -o "$tmp/stripped" "$b/$f"
    total=$((total + $(stat -c%s "$tmp/stripped")))
  done
  echo "$total"
}
values=()
for b in "${builds[@]}"; do values+=("$(mb "$(pictures "$b")")"); done
row "pictures shipped (art and labels)" "at most 4 MB" "${values[@]}"
values=()
for b in "${builds[@]}"; do values+=("$(mb "$(release "$b")")"); done
row "release (assets but the labels, program and modules stripped)" "at most 8 MB" "${values[@]}"

# Instructions a frame (callgrind, headless): every Runtime::step of a playthrough dumped apart,
# the frames that put a scene in left out (they are the scene loads' figures).
# steps <build> [program options...] -> one number a frame, in order
steps() {
  local b=$1
  shift
  rm -rf "$tmp/steps" && mkdir "$tmp/steps"
  valgrind --tool=callgrind --callgrind-out-file="$tmp/steps/cg.out" --collect-atstart=no --compress-strings=no \
    --toggle-collect='engine::Runtime::step(double, float)' --dump-after='engine::Runtime::step(double, float)' \
    "$b/slime" --headless --photos "$tmp/photos" --settings "$tmp/settings.txt" "$@" >/dev/null 2>&1
  rm -rf "$tmp/photos" "$tmp/settings.txt"
  for dump in $(ls "$tmp"/steps/cg.out.* | sort -t. -k3 -n); do
    awk '/^totals:/ { t = $2 } /^c?fn=engine::Runtime::commit_scene/ { load = 1 } END { if (!load) print t }' "$dump"
  done
}
# mean and 99th percentile of numbers, in thousands
mean_p99() { sort -n | awk '{ v[NR] = $1; s += $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%.1f k / %.1f k", s / NR / 1e3, v[i] / 1e3 }'; }
values=()
for b in "${builds[@]}"; do values+=("$(steps "$b" --input tests/playthroughs/recipe1.txt --scene selection_1_gameplay | mean_p99)"); done
row "update instructions a frame, recipe 1 played through (mean / p99)" "at most 25 k / 40 k" "${values[@]}"

# The play scene played through: a frame, and its first frame apart.
values=()
for b in "${builds[@]}"; do
  steps "$b" --input tests/playthroughs/play.txt --scene "slime play" >"$tmp/play.txt"
  values+=("$(tail -n +2 "$tmp/play.txt" | awk '{ s += $1 } END { printf "%.0f k a frame", s / NR / 1e3 }'), first frame $(head -1 "$tmp/play.txt" | awk '{ printf "%.2f M", $1 / 1e6 }')")
done
row "play scene update, played through" "at most 80 k a frame; first frame at most 0.25 M" "${values[@]}"

# The update as a scene grows: recipe 1's objects ten times over in one scene, against recipe 1,
# 3 s of each without a finger (each build's own assets, with the stacked scene beside its scenes).
stacked() {
  local b=$1 a=$tmp/assets-$2
  rm -rf "$a" && mkdir -p "$a/scenes"
  for f in "$b"/assets/*; do [ "$(basename "$f")" = scenes ] || ln -s "$(realpath "$f")" "$a/"; done
  for f in "$b"/assets/scenes/*; do ln -s "$(realpath "$f")" "$a/scenes/"; done
  jq '.objects = [range(10) as $i | .objects[]]' assets/scenes/selection_1_gameplay.json >"$a/scenes/stacked ten times.json"
  echo "$a"
}
values=()
i=0
for b in "${builds[@]}"; do
  a=$(stacked "$b" $i)
  i=$((i + 1))
  one=$(steps "$b" --assets "$a" --scene selection_1_gameplay --seconds 3 | awk '{ s += $1 } END { print s / NR }')
  ten=$(steps "$b" --assets "$a" --scene "stacked ten times" --seconds 3 | awk '{ s += $1 } END { print s / NR }')
  values+=("$(awk -v o="$one" -v t="$ten" 'BEGIN { printf "%.1fx (%.1f k against %.1f k a frame)", t / o, t / 1e3, o / 1e3 }')")
done
row "update a frame, recipe 1 ten times over against once" "at most 10x" "${values[@]}"

# The CPU of the window while nothing moves: the gallery of 30 photos ("my slimes"), from 4 s to
# 9 s of a run, all the program's threads (the drawing's too), as a share of one core.
# 30 photos: one taken in the play scene, kept under 30 names.
mkdir -p "$tmp/album"
"${builds[0]}/slime" --headless --input tests/playthroughs/play.txt --scene "slime play" --photos "$tmp/one" \
  --settings "$tmp/settings.txt" >/dev/null 2>&1 || true
first=$(ls "$tmp"/one/slime-*.png | head -1)
for n in $(seq 10 39); do cp "$first" "$tmp/album/slime-20260101-1200$n-000.png"; done
cpu_still() {  # <build> -> per cent of a core
  "$1/slime" --scene "my slimes" --photos "$tmp/album" --settings "$tmp/settings.txt" --window 1080x1920 \
    --frames 660 >/dev/null 2>&1 &
  local pid=$! hz a b
  hz=$(getconf CLK_TCK)
  sleep 4
  a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep 5
  b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  wait "$pid" || true
  awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / 5 }'
}
values=()
cpu=()
for b in "${builds[@]}"; do cpu+=("$(cpu_still "$b")"); done
for c in "${cpu[@]}"; do values+=("$c % of a core ($(awk -v c="$c" -v d="${cpu[-1]}" 'BEGIN { printf "%.1f", 100 * c / d }') % of the last build's)"); done
row "CPU while nothing moves (the gallery of 30 photos, the window)" "at most 5 % of a loop that draws every frame (the last build given, when it is one)" "${values[@]}"
