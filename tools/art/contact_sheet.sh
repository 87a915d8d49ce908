#!/bin/sh
# Contact sheet of the built pictures, to look the art over: every PNG with its name, on mid-grey,
# props drawn at their true size relative to each other (a bottle must not be bigger than the bowl);
# tiles are 260 px, so only the biggest pictures (screens, dialogs) are shrunk further to fit.
#   tools/art/contact_sheet.sh BUILD_DIR [OUT.png] [PATTERN]
# BUILD_DIR is a build tree where the slime_art target has run; PATTERN picks pictures (default *).
# Needs ImageMagick (apt-get install imagemagick). Not part of the build; the sheet is not committed.
set -eu
build=${1:?usage: contact_sheet.sh BUILD_DIR [OUT.png] [PATTERN]}
out=${2:-/tmp/slime_contact_sheet.png}
pattern=${3:-*}
dir=$build/assets/art
[ -d "$dir" ] || { echo "no pictures in $dir: build the slime_art target first" >&2; exit 1; }
# Full-screen pictures are shown at a third of their size, everything else at half size, so that
# props keep their sizes relative to each other.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for png in "$dir"/$pattern.png; do
  name=$(basename "$png" .png)
  w=$(identify -format %w "$png")
  if [ "$w" -ge 1080 ]; then scale=33%; else scale=50%; fi
  convert "$png" -resize "$scale" -background '#808080' -gravity center -extent 0x0 \
    "$tmp/$name.png"
done
montage -label '%t' "$tmp"/*.png -background '#808080' -fill white -font DejaVu-Sans -pointsize 16 \
  -geometry '260x260>+6+6' -tile 8x "$out"
echo "$out"
