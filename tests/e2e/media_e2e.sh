#!/usr/bin/env bash
# The three linear outputs made from the editor as a person would, on a private X server:
# Présentation > "Exporter en vidéo...", "Exporter en GIF animé..." and "Exporter un
# guide...", each file name typed into the file dialog; then the files are read back by
# ffprobe and pdfinfo.
#
#   media_e2e.sh PROGRAM [ARTIFACT_DIR]
#
# A screenshot of the editor after the exports is left in ARTIFACT_DIR.
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"
artifacts=$(realpath -m "${2:-.}")
mkdir -p "$artifacts"

for tool in Xvfb xdotool import ffprobe pdfinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

begin_session media_e2e_failure.png

start_xvfb 1280x900
use_clean_user fr_FR.UTF-8

# Two pictures of 320x200: a slide each.
python3 - "$work" "$here" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from png_writer import write_png
write_png(sys.argv[1] + "/first.png", 320, 200, lambda x, y: (40 + x // 2, 90, 160))
write_png(sys.argv[1] + "/second.png", 320, 200, lambda x, y: (220, 200 - y // 2, 60))
PY
tour="$work/tours/sortie.plr"
out="$work/sorties"
mkdir -p "$(dirname "$tour")" "$out"
timeout 60 "$program" --from-images "$tour" "$work/first.png" "$work/second.png" \
  >/dev/null 2>>"$work/app.log" || fail "--from-images failed"

start "$tour"
wait_caption "Pelorama - $tour [vue 1/2]" 10

# Présentation > the item with accelerator $1; the file dialog whose title starts with $2
# (xdotool matches no accented letter) gets the path $3.
export_by_menu() {
  focus "$main"
  xdotool key --clearmodifiers alt+p
  sleep 0.5
  xdotool key "$1"
  local dialog
  dialog=$(wait_window "^$2" 10) || fail "the dialog '$2' did not open"
  focus "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  # The file is written under a hidden name and takes its own once complete.
  for _ in $(seq 600); do
    [ -s "$3" ] && { sleep 0.5; return 0; }
    sleep 0.1
  done
  fail "no file at $3 after '$2'"
}

probe() {
  ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height \
    -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$1" | tr '\n' ' '
}

export_by_menu v "Exporter en vid" "$out/tour.mp4"
read -r codec width height duration <<<"$(probe "$out/tour.mp4")"
[ "$codec $width $height" = "h264 320 200" ] || fail "the video is '$codec $width $height'"
# Two slides of nothing but their pictures: 800 ms each.
python3 -c "import sys; sys.exit(abs(float('$duration') - 1.6) > 1 / 30)" ||
  fail "the video lasts $duration s, not 1.6 s"

export_by_menu a "Exporter en GIF anim" "$out/tour.gif"
read -r codec width height _ <<<"$(probe "$out/tour.gif")"
[ "$codec $width $height" = "gif 320 200" ] || fail "the GIF is '$codec $width $height'"

export_by_menu g "Exporter un guide$" "$out/tour.pdf"
pages=$(pdfinfo "$out/tour.pdf" | awk '/^Pages:/ { print $2 }')
[ -n "$pages" ] && [ "$pages" -ge 1 ] || fail "the guide has no pages"

# Nothing else was left beside them.
left=$(ls -A "$out" | sort | tr '\n' ' ')
[ "$left" = "tour.gif tour.mp4 tour.pdf " ] || fail "the folder holds: $left"
import -window "$main" "$artifacts/media_e2e.png" || fail "no screenshot"
stop
echo "PASS: video, GIF and guide from the editor (screenshot: $artifacts/media_e2e.png)"
