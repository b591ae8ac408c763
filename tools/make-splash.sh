#!/bin/sh
# Makes the boot scene's splash video, our own title card: tools/make-splash.sh [OUT [SECONDS]]
# (default content/video/splash.mp4, 2.5 s). A dark blue card with "Farebolt" in DejaVu Sans Bold, its
# line "a station run" fading in under it: 540x960 (portrait, as the phone shows it), 30 frames a
# second, H.264, no sound. The title is there from the first frame to the last and nothing fades to
# black: the boot shows the first frame at once and holds the last one until the level draws, so no
# frame between them is one flat colour.
# The boot tests' clips (tests/framework/data/video) are the same card at other lengths.
# Rerun it only to change the card.
set -eu
out="${1:-content/video/splash.mp4}"
seconds="${2:-2.5}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -f "$font" ] || { echo "$0: $font is missing (Debian package fonts-dejavu-core)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x14213d:s=540x960:r=30:d=$seconds" \
  -vf "drawtext=fontfile=$font:text='Farebolt':fontcolor=0xfca311:fontsize=96:x=(w-text_w)/2:y=(h-text_h)/2,\
drawtext=fontfile=$font:text='a station run':fontcolor=0xe5e5e5:fontsize=36:x=(w-text_w)/2:y=(h/2)+80:\
alpha='min(1,t/0.8)'" \
  -c:v libx264 -preset veryslow -crf 30 -pix_fmt yuv420p -movflags +faststart -an -map_metadata -1 \
  -fflags +bitexact -flags:v +bitexact "$out"
echo "$out: $(wc -c < "$out") bytes"
