#!/usr/bin/env bash
# Captures the live screen with the editor on a private X server, with trayer as the
# notification area and a known picture on the root window:
#
# 1. A tour of 320 x 200 opens; F6 starts capture mode; Print twice with the pointer in
#    the hole, once with it outside; Escape; save, quit. The file must hold three new
#    slides whose pixels are the picture under the hole, the first two sharing one
#    cursor image (count 2), the third without a cursor.
# 2. Another program holds Print first: F6 must say so at once. Capture mode then ends
#    through the notification icon.
#
#   capture_e2e.sh PROGRAM [ARTIFACT_DIR]
#
# Screenshots of capture mode and of the message are left in ARTIFACT_DIR.
set -euo pipefail

program=$(realpath "$1")
artifacts=$(realpath -m "${2:-.}")
mkdir -p "$artifacts"
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"

for tool in Xvfb xdotool import display convert trayer xclip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# Debian's Python, where bootstrap installs olefile (another python3 may come first).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import olefile' 2>/dev/null || { echo "SKIP: python3-olefile is not installed"; exit 77; }
pictures() { "$python" "$here/capture_e2e_pictures.py" "$@"; }

begin_session capture_e2e_failure.png

# --- A private X server with a notification area and a known picture.
start_xvfb 1280x800
use_clean_user C.UTF-8
# No session bus: Qt's icon goes to the XEmbed notification area that trayer provides.
unset DBUS_SESSION_BUS_ADDRESS

# Waits (up to $1 seconds) for a message box: titled "Pelorama" like the notification icon's
# window, but larger. Prints its id.
wait_box() {
  local id w
  for _ in $(seq $(($1 * 10 + 1))); do
    for id in $(xdotool search --onlyvisible --name '^Pelorama$' 2>/dev/null); do
      w=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
      [ "${w:-0}" -gt 100 ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

box_gone() {
  for _ in $(seq $(($1 * 10))); do
    wait_box 0 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

wait_gone() {
  for _ in $(seq $(($2 * 10))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Another program's window, first and so lowest, shows the known picture over the whole
# screen: what the hole shows is its pixels.
pictures pattern "$work/screen.ppm" 1280 800
display -geometry +0+0 -borderwidth 0 "$work/screen.ppm" >"$work/display.log" 2>&1 &
pids+=($!)
wait_window '^ImageMagick: ' 10 >/dev/null || fail "the picture is not shown"
corner=$(pictures pixel 1279 799)
for _ in $(seq 50); do
  [ "$(import -window root -crop 1x1+1279+799 txt:- | tail -1 | grep -o 'srgb([0-9,]*)')" = \
    "$corner" ] && break
  sleep 0.1
done
[ "$(import -window root -crop 1x1+1279+799 txt:- | tail -1 | grep -o 'srgb([0-9,]*)')" = \
  "$corner" ] || fail "the picture does not cover the screen"

trayer --edge top --align right --widthtype pixel --width 64 --height 24 \
  --transparent false >"$work/trayer.log" 2>&1 &
pids+=($!)

# F6 in the main window; prints the overlay's window id.
capture_mode() {
  focus "$main"
  xdotool key --clearmodifiers F6
  wait_window '^Capture$' 10 || fail "capture mode did not start"
}

tour="$work/tours/capture.plr"
mkdir -p "$(dirname "$tour")"
pictures pattern "$work/first.ppm" 320 200
convert "$work/first.ppm" "$work/first.png"
"$program" --from-images "$tour" "$work/first.png" >>"$work/app.log" 2>&1 ||
  fail "could not make the 320 x 200 tour"

# --- 1. Three captures.
start "$tour"
wait_caption "Pelorama - $tour [vue 1/1]" 10
overlay=$(capture_mode)
xdotool search --onlyvisible --name '^Pelorama - ' >/dev/null 2>&1 &&
  fail "the main window stays on screen during capture mode"
eval "$(xdotool getwindowgeometry --shell "$overlay")"
hole_x=$((X + 23))
hole_y=$((Y + 3))
sleep 1
import -window root "$artifacts/capture_mode.png" || fail "no screenshot"

xdotool mousemove $((hole_x + 100)) $((hole_y + 60))
sleep 0.3
xdotool key Print
sleep 0.5
xdotool key Print
sleep 0.5
xdotool mousemove $((hole_x - 100)) $((hole_y + 60))
sleep 0.3
xdotool key Print
sleep 0.5
focus "$overlay"
xdotool key Escape
wait_gone '^Capture$' 10 || fail "Escape did not end capture mode"
main=$(wait_window '^Pelorama - ' 10) || fail "the main window did not come back"
wait_caption "Pelorama - $tour* [vue 4/4]" 10
focus "$main"
xdotool key --clearmodifiers ctrl+s
sleep 1
stop

"$program" --info "$tour" >"$work/info.json" || fail "--info failed"
pictures check "$tour" "$work/info.json" "$hole_x" "$hole_y" \
  100 60 || fail "the saved captures are not what the screen showed"

# --- 2. Print held by another program.
pictures hold Print >"$work/holder.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q held "$work/holder.log" && break; sleep 0.1; done
grep -q held "$work/holder.log" || fail "the other program could not take Print"

start "$tour"
wait_caption "Pelorama - $tour [vue 1/4]" 10
capture_mode >/dev/null
box=$(wait_box 10) || fail "no message about the capture key"
sleep 0.5
import -window root "$artifacts/capture_key_taken.png" || true
focus "$box"
# Its text is selectable: a triple click on the first line puts that paragraph in the
# primary selection.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + 100)) $((Y + 20)) click --repeat 3 --delay 80 1
sleep 0.5
message=$(xclip -selection primary -o 2>/dev/null || true)
echo "$message" | grep -q "La touche de capture « Print » est déjà prise par un autre programme" ||
  fail "unexpected message: $message"
xdotool key Return
box_gone 10 || fail "the message did not close"
wait_window '^Capture$' 5 >/dev/null || fail "capture mode did not stay open"
# This time capture mode ends through the notification icon, at the right of trayer's
# panel: a click, the question, Yes (its default button).
panel=$(wait_window '^panel$' 5) || fail "trayer's panel is not there"
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + WIDTH - 12)) $((Y + HEIGHT / 2)) click 1
box=$(wait_box 10) || fail "a click on the icon asked nothing"
focus "$box"
xdotool key Return
wait_gone '^Capture$' 10 || fail "the icon did not end capture mode"
main=$(wait_window '^Pelorama - ' 10) || fail "the main window did not come back"
stop

echo "PASS: capture end to end (screenshots in $artifacts)"
