#!/usr/bin/env bash
# Makes the sample campaign's media (server/sample/README.md lists their colours and times):
#   bash scripts/sample-campaign.sh OUTDIR
# Every picture and video is drawn by ffmpeg from solid colours, so tests can check pixels.
set -euo pipefail
out="${1:?usage: sample-campaign.sh OUTDIR}"
mkdir -p "$out"
ff=(ffmpeg -hide_banner -loglevel error -nostdin -y)

# Icon, 192x192: red, with a white band across rows 80 to 111.
"${ff[@]}" -f lavfi -i "color=c=0xFF0000:s=192x192,format=rgb24" \
  -vf "drawbox=x=0:y=80:w=192:h=32:color=0xFFFFFF:t=fill" -frames:v 1 "$out/icon.png"

# Vertical full-screen image, 540x960: top half blue, bottom half yellow.
"${ff[@]}" -f lavfi -i "color=c=0x0000FF:s=540x960,format=rgb24" \
  -vf "drawbox=x=0:y=480:w=540:h=480:color=0xFFFF00:t=fill" -frames:v 1 "$out/interstitial_vertical.png"

# Landscape full-screen image, 960x540: left half green, right half magenta.
"${ff[@]}" -f lavfi -i "color=c=0x00FF00:s=960x540,format=rgb24" \
  -vf "drawbox=x=480:y=0:w=480:h=540:color=0xFF00FF:t=fill" -frames:v 1 "$out/interstitial_landscape.png"

# Videos, 9 s at 30 frames a second, one solid colour per second:
# red, green, blue, yellow, cyan, magenta, white, black, grey. H.264 with an AAC sine tone.
colours=(0xFF0000 0x00FF00 0x0000FF 0xFFFF00 0x00FFFF 0xFF00FF 0xFFFFFF 0x000000 0x808080)
video() {  # size tone file
  local inputs=() chain="" i=0
  for c in "${colours[@]}"; do
    inputs+=(-f lavfi -i "color=c=$c:s=$1:r=30:d=1")
    chain+="[$i:v]"
    i=$((i + 1))
  done
  "${ff[@]}" "${inputs[@]}" -f lavfi -i "sine=frequency=$2:sample_rate=44100:duration=9" \
    -filter_complex "${chain}concat=n=${#colours[@]}:v=1:a=0,format=yuv420p[v]" \
    -map "[v]" -map "$i:a" -c:v libx264 -preset veryfast -profile:v baseline -g 30 \
    -x264-params "keyint=30:min-keyint=30" -c:a aac -b:a 64k -movflags +faststart -shortest "$3"
}
video 540x960 440 "$out/video_vertical.mp4"
video 960x540 660 "$out/video_landscape.mp4"
echo "sample campaign media written to $out"
