#!/usr/bin/env bash
# Links, frames and hidden areas made as a person would, on a private X server, then seen
# in playback and in the exported page. The first slide shows a checkerboard of single
# pixels in two colours found nowhere else: a link to slide 2 that waits for its click
# (toolbar button and its dialog), a frame (toolbar button) and a hidden area
# (Ctrl+Shift+M), dragged over the checkerboard. Slide 2 gets a web link that waits too.
# Playback must never show the checkerboard, hold slide 1 and hint after 5 s, follow the
# link when clicked, and open the web address on Tab and Enter; the exported page must not
# hold the checkerboard either, and hold slide 1 until its link is clicked.
#
#   marks_e2e.sh PROGRAM [ARTIFACT_DIR]
#
# Screenshots are left in ARTIFACT_DIR (default: the current folder).
set -euo pipefail

program=$(realpath "$1")
artifacts=$(realpath -m "${2:-.}")
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"
mkdir -p "$artifacts"

for tool in Xvfb xdotool import convert node; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/bin/chromium ] || { echo "SKIP: /usr/bin/chromium is not installed"; exit 77; }
[ -d "$here/../browser/node_modules/playwright-core" ] ||
  { echo "SKIP: playwright-core is not installed (scripts/test-deps)"; exit 77; }

begin_session marks_e2e_failure.png
start_xvfb 1280x800
use_clean_user fr_FR.UTF-8

pictures() { python3 "$here/marks_e2e_pictures.py" "$@"; }
shot() { import -window root "$artifacts/marks_$1.png" || fail "no screenshot $1"; }
# "count pairs x0 y0 x1 y1" of the checkerboard's colours in a screenshot.
checkerboard_in() { pictures checkerboard "$artifacts/marks_$1.png"; }
info() { timeout 30 "$program" --info "$tour" 2>>"$work/info.log" || fail "--info failed: $(tail -3 "$work/info.log")"; }
# One value of the saved tour, by a Python expression over `s` (its slides).
saved() {
  info | python3 -c "import json, sys; s = json.load(sys.stdin)['slides']; print($1)" ||
    fail "the saved tour has no $1"
}

# Web links followed by the program land in this file instead of a browser.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened.txt"
EOF
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
unset BROWSER

pictures pictures "$work"
tour="$work/tours/marques.plr"
mkdir -p "$(dirname "$tour")"
timeout 60 "$program" --from-images "$tour" "$work/first.png" "$work/second.png" \
  >/dev/null 2>>"$work/app.log" || fail "--from-images failed"

start "$tour"
wait_caption "Pelorama - $tour [vue 1/2]" 10
focus "$main"

# --- Where the slide is on the screen, and the two toolbar buttons.
shot start
read -r count _ board_x board_y _ < <(checkerboard_in start)
[ "$count" = 2000 ] || fail "the editor shows $count of the checkerboard's 2000 pixels"
# The checkerboard's top-left corner is at (270, 305) on the slide.
slide_x=$((board_x - 270))
slide_y=$((board_y - 305))
read -r frame_button_x frame_button_y link_button_x link_button_y < <(pictures tools \
  "$artifacts/marks_start.png") || fail "the toolbar buttons are not on the screen"
# Screen place of a slide point.
at() { echo $((slide_x + $1)) $((slide_y + $2)); }

# --- A link to slide 2 that waits for its click, by the toolbar button and its dialog.
xdotool mousemove "$link_button_x" "$link_button_y" click 1
dialog=$(wait_window '^Lien$' 10) || fail "the link dialog did not open"
focus "$dialog"
# "Vue suivante" has the focus: Down chooses "Autre vue :" (its list holds slide 2
# only), Tab goes to the list, Tab again to "Attendre le clic".
xdotool key Down
sleep 0.2
xdotool key Tab
sleep 0.2
xdotool key Tab
sleep 0.2
xdotool key space
sleep 0.2
import -window "$dialog" "$artifacts/marks_link_dialog.png" || true
xdotool key Return
wait_caption "Pelorama - $tour* [vue 1/2]" 10

# --- A frame by its toolbar button, a hidden area by its key.
xdotool mousemove "$frame_button_x" "$frame_button_y" click 1
sleep 0.5
focus "$main"
xdotool key --clearmodifiers ctrl+shift+m
sleep 0.5
xdotool key --clearmodifiers ctrl+s
wait_caption "Pelorama - $tour [vue 1/2]" 10
read -r link_x link_y link_w link_h hidden_x hidden_y hidden_w hidden_h marks < <(saved \
  "*s[0]['links'][0]['area'], *s[0]['hiddenAreas'][0]['area'], \
   len(s[0]['links']), len(s[0]['highlights']), len(s[0]['hiddenAreas'])" | tr -d ',') ||
  fail "slide 1 has no link or no hidden area"
echo "link at ($link_x, $link_y) ${link_w}x$link_h, hidden area at ($hidden_x, $hidden_y)"
[ "$((link_x + (link_w - 1) / 2)) $((link_y + (link_h - 1) / 2))" = "320 200" ] ||
  fail "the new link is not in the middle of the slide"
[ "$marks" = "1 1 1" ] || fail "slide 1 has $marks links, frames and hidden areas, not one each"
[ "${link_w}x$link_h ${hidden_w}x$hidden_h" = "160x40 160x30" ] ||
  fail "new link ${link_w}x$link_h, hidden area ${hidden_w}x$hidden_h"

# --- The hidden area does not cover the checkerboard yet: dragged by its dashed frame
# onto it, it hides it in the editor too.
shot marks_added
[ "$(checkerboard_in marks_added | cut -d' ' -f1)" = 2000 ] ||
  fail "the checkerboard is not whole before the hidden area covers it"
dx=$((260 - hidden_x))
dy=$((300 - hidden_y))
read -r grab_x grab_y < <(at $((hidden_x + hidden_w / 2)) $((hidden_y + hidden_h / 2)))
xdotool mousemove "$grab_x" "$grab_y" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((grab_x + dx * step / 10)) $((grab_y + dy * step / 10))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
shot dragged
[ "$(checkerboard_in dragged)" = "0 0" ] ||
  fail "the editor still shows the checkerboard under the hidden area: $(checkerboard_in dragged)"

# --- Slide 2: a web link that waits for its click.
focus "$main"
xdotool key --clearmodifiers F8
wait_caption "Pelorama - $tour* [vue 2/2]" 5
xdotool mousemove "$link_button_x" "$link_button_y" click 1
dialog=$(wait_window '^Lien$' 10) || fail "the link dialog did not open on slide 2"
focus "$dialog"
# Down twice: "Adresse web :"; Tab to the address, Tab to "Attendre le clic".
xdotool key Down
sleep 0.2
xdotool key Down
sleep 0.2
xdotool key Tab
xdotool type --delay 20 "https://exemple.fr/aide"
xdotool key Tab
sleep 0.2
xdotool key space
sleep 0.2
xdotool key Return
sleep 0.5
focus "$main"
xdotool key --clearmodifiers ctrl+s
wait_caption "Pelorama - $tour [vue 2/2]" 10

summary=$(saved "s[0]['links'][0]['target'], s[0]['links'][0]['slideKey'] == s[1]['key'], \
  s[0]['links'][0]['waitForClick'], s[0]['hiddenAreas'][0]['area'], len(s[0]['highlights']), \
  s[1]['links'][0]['target'], s[1]['links'][0].get('url'), s[1]['links'][0]['waitForClick']")
echo "saved: $summary"
[ "$summary" = "slide True True [260, 300, 160, 30] 1 web https://exemple.fr/aide True" ] ||
  fail "the saved tour holds '$summary'"

# --- Playback from slide 1: the checkerboard never shows; the slide waits for its link.
xdotool key --clearmodifiers ctrl+F7
wait_caption "Pelorama - $tour [vue 1/2]" 5
xdotool mousemove 5 5
xdotool key --clearmodifiers F5
wait_caption "Pelorama - $tour [ Exécution ]" 5
started=$(date +%s%N)
sleep 0.5
shot playing
# Playback hides the panes: the slide has moved.
read -r slide_x slide_y < <(pictures slide "$artifacts/marks_playing.png") ||
  fail "playback does not show slide 1"
[ "$(checkerboard_in playing)" = "0 0" ] ||
  fail "playback shows the checkerboard: $(checkerboard_in playing)"
[ "$(pictures pixel "$artifacts/marks_playing.png" $(at 20 20))" = "200 200 200" ] ||
  fail "playback does not show slide 1"
# The hidden area shows blocks of the checkerboard's mean colour instead.
[ "$(pictures pixel "$artifacts/marks_playing.png" $(at 300 312))" = "112 102 102" ] ||
  fail "the hidden area is not pixelated in playback"

# The hint comes after 5 s of waiting, below the link; the slide stays.
hint=""
for _ in $(seq 40); do
  shot waiting
  read -r lx0 ly0 < <(at 0 330)
  read -r lx1 ly1 < <(at 639 399)
  if [ "$(pictures differ "$artifacts/marks_playing.png" "$artifacts/marks_waiting.png" \
    "$lx0" "$ly0" "$lx1" "$ly1")" -gt 200 ]; then
    hint=$((($(date +%s%N) - started) / 1000000))
    break
  fi
  sleep 0.25
done
[ -n "$hint" ] || fail "no hint under the waiting slide after 10 s"
echo "the hint showed after $hint ms"
[ "$hint" -ge 5000 ] || fail "the hint showed after $hint ms, before 5 s of waiting"
[ "$(caption)" = "Pelorama - $tour [ Exécution ]" ] || fail "playback stopped while waiting"
[ "$(pictures pixel "$artifacts/marks_waiting.png" $(at 20 20))" = "200 200 200" ] ||
  fail "the waiting slide gave way before its link was clicked"
[ "$(checkerboard_in waiting)" = "0 0" ] || fail "the checkerboard shows while waiting"

# A click on the link goes to slide 2, which waits for its web link.
xdotool mousemove $(at $((link_x + link_w / 2)) $((link_y + link_h / 2))) click 1
for _ in $(seq 50); do
  shot second
  [ "$(pictures pixel "$artifacts/marks_second.png" $(at 20 20))" = "30 60 150" ] && break
  sleep 0.1
done
[ "$(pictures pixel "$artifacts/marks_second.png" $(at 20 20))" = "30 60 150" ] ||
  fail "a click on the link did not show slide 2"
[ "$(caption)" = "Pelorama - $tour [ Exécution ]" ] || fail "playback ended on the link's click"

# Tab reaches the web link (its outline shows), Enter follows it: the desktop opens the
# address, and the slide that waited for it lets the tour end.
read -r web_x web_y web_w web_h < <(saved "*s[1]['links'][0]['area']" | tr -d ',')
read -r wx0 wy0 < <(at "$web_x" "$web_y")
read -r wx1 wy1 < <(at $((web_x + web_w - 1)) $((web_y + web_h - 1)))
xdotool mousemove 5 5
tabs=0
for tabs in 1 2 3 4 5 6; do
  xdotool key Tab
  sleep 0.3
  shot tabbed
  [ "$(pictures differ "$artifacts/marks_second.png" "$artifacts/marks_tabbed.png" \
    "$wx0" "$wy0" "$wx1" "$wy1")" -gt 100 ] && break
  tabs=0
done
[ "$tabs" -gt 0 ] || fail "Tab never reaches the web link"
echo "Tab pressed $tabs times to reach the web link"
xdotool key Return
wait_caption "Pelorama - $tour [vue 1/2]" 10
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "https://exemple.fr/aide" ] ||
  fail "the web link opened '$(cat "$work/opened.txt" 2>/dev/null)'"

# --- Export: the template named, OK; at the end, open the page: yes.
focus "$main"
xdotool key --clearmodifiers ctrl+e
question=$(wait_window '^Pelorama$' 10) || fail "the export did not name its template"
focus "$question"
import -window "$question" "$artifacts/marks_export_template.png" || true
xdotool key Return
page="$work/tours/marques/marques.htm"
for _ in $(seq 100); do [ -f "$page" ] && break; sleep 0.1; done
[ -f "$page" ] || fail "no page at $page"
for _ in $(seq 100); do [ -s "$work/opened.txt" ] && [ "$(wc -l <"$work/opened.txt")" -ge 2 ] && break
  question=$(wait_window '^Pelorama$' 1) && { focus "$question"; xdotool key o; }
done
[ "$(sed -n 2p "$work/opened.txt")" = "file://$page" ] ||
  fail "the export opened '$(sed -n 2p "$work/opened.txt")', not its page"
stop

node "$here/marks_e2e_page.mjs" "$work/tours/marques" marques "$artifacts" ||
  fail "the exported page"

echo "PASS: links, frames and hidden areas end to end (screenshots in $artifacts)"
