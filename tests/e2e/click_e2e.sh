#!/usr/bin/env bash
# Capture on each click, with the editor on a private X server and trayer as the
# notification area. Another program's window lies under the capture frame's hole and
# changes colour each time the left button is released on it.
#
# A tour of 320 x 200 opens; F6 starts capture mode; "Capturer à chaque clic" is turned
# on from the notification icon's menu; seven clicks follow, each press held 150 ms: five
# in the hole, one beside the frame on the other program's window, one on the frame.
# Escape; save, quit. The file must hold five new slides, each showing the other window's
# colour from before its click, with the pointer where the button went down; the other
# program must have had its six clicks. How long after each press the screen was asked for
# is printed from the program's log.
#
#   click_e2e.sh PROGRAM TARGET [ARTIFACT_DIR]
#
# TARGET is click_e2e_target. Screenshots are left in ARTIFACT_DIR.
set -euo pipefail

program=$(realpath "$1")
target=$(realpath "$2")
artifacts=$(realpath -m "${3:-.}")
mkdir -p "$artifacts"
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"

for tool in Xvfb xdotool import convert trayer; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import olefile' 2>/dev/null || { echo "SKIP: python3-olefile is not installed"; exit 77; }

begin_session click_e2e_failure.png
start_xvfb 1280x800
use_clean_user C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS
export QT_LOGGING_RULES="pelorama.capture.click.info=true"

trayer --edge top --align right --widthtype pixel --width 64 --height 24 \
  --transparent false >"$work/trayer.log" 2>&1 &
pids+=($!)

# The frame of a 320 x 200 area is 366 x 206, centred on the screen: the hole is at
# (480, 300). The other program's window covers it with 50 pixels to spare all round.
hole_x=480
hole_y=300
"$target" $((hole_x - 50)) $((hole_y - 50)) 420 300 >"$work/target.log" 2>&1 &
pids+=($!)
wait_window '^cible$' 10 >/dev/null || fail "the other program's window did not appear"

tour="$work/tours/clicks.plr"
mkdir -p "$(dirname "$tour")"
convert -size 320x200 xc:gray "$work/first.png"
"$program" --from-images "$tour" "$work/first.png" >>"$work/app.log" 2>&1 ||
  fail "could not make the 320 x 200 tour"

start "$tour"
wait_caption "Pelorama - $tour [vue 1/1]" 10
focus "$main"
xdotool key --clearmodifiers F6
overlay=$(wait_window '^Capture$' 10) || fail "capture mode did not start"
eval "$(xdotool getwindowgeometry --shell "$overlay")"
[ "$((X + 23)),$((Y + 3))" = "$hole_x,$hole_y" ] ||
  fail "the hole is at ($((X + 23)), $((Y + 3))), not at ($hole_x, $hole_y)"
frame_x=$X
frame_y=$Y

# The notification icon's menu: its right button, then the second item.
panel=$(wait_window '^panel$' 5) || fail "trayer's panel is not there"
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + WIDTH - 12)) $((Y + HEIGHT / 2)) click 3
sleep 0.7
import -window root "$artifacts/click_menu.png" || true
xdotool key Down Down Return
settings="$XDG_CONFIG_HOME/Pelorama/Pelorama.conf"
for _ in $(seq 30); do grep -q '^AChaqueClic=true' "$settings" 2>/dev/null && break; sleep 0.1; done
grep -q '^AChaqueClic=true' "$settings" 2>/dev/null ||
  fail "the menu did not turn capture on each click on"
sleep 0.3

# Each press is held as a person's is, long enough for the slide to be made before the
# other program sees the release.
press() {
  xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.15 mouseup 1
  sleep 0.6
}
# X,Y,colour changes before it (for the slides); the two clicks that make none are apart.
in_hole=()
changes=0
for spot in "500 320" "700 450" "outside 440 400" "600 400" "frame" "790 490" "481 301"; do
  set -- $spot
  case $1 in
    outside) press "$2" "$3"; changes=$((changes + 1)) ;;
    frame) press $((frame_x + 10)) $((frame_y + 20)) ;;
    *) press "$1" "$2"; in_hole+=("$1,$2,$changes"); changes=$((changes + 1)) ;;
  esac
done
import -window root "$artifacts/click_after.png" || true

focus "$overlay"
xdotool key Escape
wait_window '^Pelorama - ' 10 >/dev/null || fail "the main window did not come back"
wait_caption "Pelorama - $tour* [vue 6/6]" 10
focus "$main"
xdotool key --clearmodifiers ctrl+s
sleep 1
stop

presses=$(grep -c '^press' "$work/target.log" || true)
releases=$(grep -c '^release' "$work/target.log" || true)
[ "$presses" = 6 ] && [ "$releases" = 6 ] ||
  fail "the other program had $presses presses and $releases releases, not 6 and 6"

"$program" --info "$tour" >"$work/info.json" || fail "--info failed"
"$python" "$here/click_e2e_check.py" "$tour" "$work/info.json" "$hole_x" "$hole_y" \
  "${in_hole[*]}" || fail "the slides are not what the clicks showed"

# How soon each grab started: from the program's log.
grep -o 'écran demandé [0-9.]* ms après l.appui, [0-9.]* ms après sa réception, lu en [0-9.]* ms' \
  "$work/app.log" | sed 's/^/  /' || true
echo "PASS: capture on each click end to end (screenshots in $artifacts)"
