#!/usr/bin/env bash
# The editor on a 1366x768 screen with a tour of 1280x800 slides, driven as a person would
# on a private X server: the lower-right corner of a slide is reached by scrolling and, in
# the fit-to-window view, annotated by dragging a standard pointer onto it; pictures are
# imported through the menu (the file dialog speaks French), the tour is played to its end
# and in full screen, and the saved file holds what was done.
#
#   small_screen_e2e.sh PROGRAM [ARTIFACT_DIR]
#
# Screenshots are left in ARTIFACT_DIR (default: the current folder).
set -euo pipefail

program=$(realpath "$1")
artifacts=$(realpath -m "${2:-.}")
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"
mkdir -p "$artifacts"

for tool in Xvfb xdotool import convert tesseract; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
tesseract --list-langs 2>/dev/null | grep -qx fra || { echo "SKIP: tesseract has no French"; exit 77; }

begin_session small_screen_failure.png

start_xvfb 1366x768
use_clean_user fr_FR.UTF-8

# Screenshot of the main window under a name; prints the box of the marker $2 in it
# (window coordinates), nothing when the marker is not on the screen.
shot_and_find() {
  import -window "$main" "$artifacts/$1.png" || fail "no screenshot $1"
  python3 "$here/small_screen_pictures.py" find "$2" "$artifacts/$1.png"
}

info() { timeout 30 "$program" --info "$tour" || fail "--info failed"; }

pictures="$work/pictures"
mkdir -p "$pictures"
python3 "$here/small_screen_pictures.py" pictures "$pictures"
tour="$work/tours/grand.plr"
mkdir -p "$(dirname "$tour")"
timeout 60 "$program" --from-images "$tour" "$pictures/wide.png" >/dev/null ||
  fail "--from-images failed"

start "$tour"
wait_caption "Pelorama - $tour [vue 1/1]" 10
read -r win_x win_y win_w win_h < <(xdotool getwindowgeometry --shell "$main" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
[ "$win_w" -le 1366 ] && [ "$win_h" -le 768 ] || fail "the window (${win_w}x$win_h) is larger than the screen"
# The viewer fills the middle of the window, between the panes.
view_x=$((win_x + win_w / 2 - 60))
view_y=$((win_y + win_h / 2))

# --- At 1:1 the slide is larger than the viewer: its lower-right corner is off the
# screen until the viewer is scrolled there with the wheel.
focus "$main"
[ -n "$(shot_and_find small_screen_top_left magenta)" ] &&
  fail "the whole 1280x800 slide fits in a window of ${win_w}x$win_h at 1:1?"
[ -n "$(shot_and_find small_screen_top_left cyan)" ] || fail "the slide's top-left corner is not shown"
xdotool mousemove "$view_x" "$view_y"
for _ in $(seq 30); do xdotool click 5; done  # wheel down
for _ in $(seq 40); do xdotool click 7; done  # wheel right
sleep 0.5
[ -n "$(shot_and_find small_screen_scrolled magenta)" ] ||
  fail "scrolling does not reach the slide's lower-right corner"

# --- The fit-to-window view shows the whole slide.
focus "$main"
xdotool key --clearmodifiers ctrl+0
sleep 1
read -r cx0 cy0 _ _ < <(shot_and_find small_screen_fit cyan) || true
read -r _ _ mx1 my1 < <(shot_and_find small_screen_fit magenta) || true
[ -n "${cx0:-}" ] && [ -n "${mx1:-}" ] || fail "the fit view does not show both corners of the slide"
shown_w=$((mx1 - cx0 + 1))
shown_h=$((my1 - cy0 + 1))
[ "$shown_w" -lt 1280 ] || fail "the fit view shows the slide ${shown_w} pixels wide"
# Proportions kept: 1280/800 = 1.6, within a pixel's rounding.
[ $((shown_w * 100 / shown_h)) -ge 157 ] && [ $((shown_w * 100 / shown_h)) -le 163 ] ||
  fail "the fit view shows the slide at ${shown_w}x$shown_h: proportions lost"
echo "fit view: slide shown at ${shown_w}x$shown_h"
# Screen coordinates of a point of the slide (slide pixels) in the fit view.
at_x() { echo $((win_x + cx0 + $1 * shown_w / 1280)); }
at_y() { echo $((win_y + cy0 + $1 * shown_h / 800)); }

# --- Import two pictures of another size by the menu. The file dialog speaks French.
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key m
dialog=$(wait_window '^Importer des images$' 10) || fail "the import dialog did not open"
focus "$dialog"
import -window "$dialog" "$artifacts/small_screen_import_dialog.png"
convert "$artifacts/small_screen_import_dialog.png" -resize 200% -colorspace Gray "$work/dialog.png"
said=$(tesseract "$work/dialog.png" - -l fra 2>/dev/null | tr '\n' ' ')
for text in "Voir dans" "Fichiers de type" "Annuler"; do
  grep -qF "$text" <<<"$said" || fail "the import dialog does not read '$text' (it reads: $said)"
done
for text in "Look in" "Files of type" "Cancel"; do
  grep -qF "$text" <<<"$said" && fail "the import dialog reads '$text' in English (it reads: $said)"
done
xdotool type --delay 20 "$pictures"
xdotool key Return
sleep 0.5
xdotool type --delay 20 '"small.png" "small-copy.png"'
xdotool key Return
# 640x400 pictures on 1280x800 slides: asked once, scaled to fit ("Ajuster").
question=$(wait_window '^Pelorama$' 10) || fail "no question about the pictures' size"
focus "$question"
import -window "$question" "$artifacts/small_screen_size_question.png"
xdotool key a
for _ in $(seq 100); do
  case "$(caption)" in *"/3]") break ;; esac
  sleep 0.1
done
case "$(caption)" in *"/3]") ;; *) fail "after the import the caption is '$(caption)'" ;; esac
focus "$main"
[ "$(caption)" = "Pelorama - $tour* [vue 2/3]" ] || xdotool key --clearmodifiers F8
wait_caption "Pelorama - $tour* [vue 2/3]" 5

# --- A standard pointer on the first imported slide, from the slide's menu; then dragged
# onto the slide's lower-right corner in the fit view.
xdotool mousemove "$(at_x 640)" "$(at_y 300)"
xdotool click 3
sleep 0.5
xdotool key a
sleep 0.3
xdotool key f
sleep 0.5
import -window "$main" "$artifacts/small_screen_pointer.png"
xdotool mousemove "$(at_x 646)" "$(at_y 410)"
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove "$(at_x $((646 + step * 59)))" "$(at_y $((410 + step * 35)))"
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
xdotool key --clearmodifiers ctrl+s
sleep 1.5

summary=$(info | python3 -c '
import json, sys
t = json.load(sys.stdin)
s = t["slides"]
c = s[1]["cursor"]
print(len(s), s[1]["bkImageRef"] == s[2]["bkImageRef"] != s[0]["bkImageRef"],
      bool(c and c["visible"]), c["x"] if c else -1, c["y"] if c else -1)
') || fail "--info wrote no tour description"
read -r count shared shown cursor_x cursor_y <<<"$summary"
[ "$count" = 3 ] || fail "the saved tour has $count slides, expected 3"
[ "$shared" = True ] || fail "the two identical pictures do not share one background"
[ "$shown" = True ] || fail "the imported slide has no visible pointer"
# Dragged by 590x350 slide pixels from (640, 400): near the lower-right corner. Without
# the fit view's conversion it would have moved by only the screen distance.
[ "$cursor_x" -ge 1180 ] && [ "$cursor_x" -le 1279 ] && [ "$cursor_y" -ge 700 ] &&
  [ "$cursor_y" -le 799 ] || fail "the pointer ended at ($cursor_x, $cursor_y), not in the lower-right corner"

# --- A balloon and a note on that slide for the picture of the editor, then taken back.
focus "$main"
xdotool key --clearmodifiers F2
sleep 0.3
xdotool key --clearmodifiers F3
sleep 0.8
import -window "$main" "$artifacts/small_screen_editor.png"
xdotool key --clearmodifiers ctrl+z
sleep 0.3
xdotool key --clearmodifiers ctrl+z
sleep 0.3

# --- Play the tour to its end, then in full screen until Escape.
focus "$main"
xdotool key --clearmodifiers ctrl+F7
wait_caption "Pelorama - $tour [vue 1/3]" 5
xdotool key --clearmodifiers F5
for _ in $(seq 50); do
  case "$(caption)" in *"Exécution"*) break ;; esac
  sleep 0.1
done
case "$(caption)" in *"Exécution"*) ;; *) fail "playback did not start: '$(caption)'" ;; esac
sleep 0.5
import -window "$main" "$artifacts/small_screen_playing.png"
for _ in $(seq 600); do
  case "$(caption)" in *"Exécution"*) sleep 0.1 ;; *) break ;; esac
done
case "$(caption)" in *"Exécution"*) fail "playback did not end within a minute" ;; esac

focus "$main"
xdotool key --clearmodifiers ctrl+F7
sleep 0.3
xdotool key --clearmodifiers F11
sleep 1.5
import -window root "$artifacts/small_screen_full_screen.png"
edge=$(convert "$artifacts/small_screen_full_screen.png" -format '%[pixel:p{2,384}]' info:)
middle=$(convert "$artifacts/small_screen_full_screen.png" -format '%[pixel:p{683,384}]' info:)
case "$edge" in *"black"* | *"(0,0,0)"*) ;; *) fail "full screen: the screen's edge is $edge, not black" ;; esac
# The first slide (grey) stays 800 ms, then the first imported one (yellow, a blue band).
case "$middle" in *"gray"* | *"grey"* | *"(128,128,128)"* | *"(40,40,200)"* | *"(250,220,40)"*) ;;
  *) fail "full screen: the middle of the screen is $middle, not a slide" ;; esac
xdotool key --clearmodifiers Escape
sleep 1
case "$(caption)" in *"Exécution"*) fail "Escape did not end full-screen playback" ;; esac

# --- Nothing unsaved: quitting asks nothing.
stop

echo "PASS: editor on a small screen (screenshots in $artifacts)"
