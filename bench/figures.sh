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
trap 'rm -rf "$tmp"' EXIT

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
