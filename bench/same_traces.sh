#!/usr/bin/env bash
# Plays every playthrough of tests/playthroughs/ headless with two builds and compares their
# traces line for line: what a change to speed or memory must leave as it was.
#   bench/same_traces.sh <build-before> <build-after>
set -euo pipefail
cd "$(dirname "$0")/.."
before=$1 after=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each playthrough with the scene it starts in (the splash unless said) and its options, the
# options apart by ";".
plays=(
  "splash.txt|"
  "road.txt|"
  "road_with_adverts.txt|--ads;fill"
  "recipe1.txt|--scene;selection_1_gameplay"
  "recipe2.txt|--scene;selection_2_gameplay"
  "recipe3.txt|--scene;selection_3_gameplay"
  "play.txt|--scene;slime play"
)
failed=0
for entry in "${plays[@]}"; do
  file=${entry%%|*}
  IFS=';' read -r -a options <<<"${entry#*|}"
  for side in before after; do
    build=${!side}
    mkdir -p "$tmp/$side/photos"
    "$build/slime" --headless --input "tests/playthroughs/$file" "${options[@]}" --settings "$tmp/$side/settings.txt" \
      --photos "$tmp/$side/photos" --trace "$tmp/$side/$file.jsonl" >/dev/null 2>"$tmp/$side/$file.log" || true
    rm -rf "$tmp/$side/photos" "$tmp/$side/settings.txt"
  done
  if cmp -s "$tmp/before/$file.jsonl" "$tmp/after/$file.jsonl"; then
    echo "same trace: $file ($(wc -l <"$tmp/after/$file.jsonl") lines)"
  else
    echo "DIFFERENT trace: $file"
    diff "$tmp/before/$file.jsonl" "$tmp/after/$file.jsonl" | head -5
    failed=1
  fi
done
exit $failed
