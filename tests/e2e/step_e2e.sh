#!/usr/bin/env bash
# The step written from what was clicked, end to end: the editor on a private X server, on
# a private D-Bus session with its own accessibility bus (run it through
# tests/capture/atspi/run-with-atspi-bus), with capture on each click turned on and the
# frame left where a window of known controls (pelorama-test-target) lies in its hole.
# Four clicks, each after the pointer rested on a named control, must give four slides
# whose balloons say the French step for that control. Run again with the step text off,
# the same clicks give the same pictures and no balloon.
#
#   step_e2e.sh PROGRAM TARGET [ARTIFACT_DIR]
set -euo pipefail

program=$(realpath "$1")
target=$(realpath "$2")
artifacts=$(realpath -m "${3:-.}")
mkdir -p "$artifacts"
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"

for tool in Xvfb xdotool convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import olefile' 2>/dev/null || { echo "SKIP: python3-olefile is not installed"; exit 77; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "SKIP: no private session bus"; exit 77; }

begin_session step_e2e_failure.png
start_xvfb 1280x800
use_clean_user C.UTF-8

# The window of known controls, accessible, at (40, 40); the frame left at (0, 20) puts a
# 640 x 480 hole at (23, 23) around it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$target" >"$work/target.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^ready$' "$work/target.log" && break; sleep 0.1; done
grep -q '^ready$' "$work/target.log" || fail "the window of known controls did not show"
centre() { awk -F '\t' -v n="$1" '$1 == n { print $2, $3; exit }' "$work/target.log"; }

convert -size 640x480 xc:gray "$work/first.png"

# One recording: the settings, the tour, the four clicks, the file's description.
record() {
  local name=$1 stepText=$2  # TexteAuto
  mkdir -p "$XDG_CONFIG_HOME/Pelorama"
  printf '[Capture]\nAChaqueClic=true\nTexteAuto=%s\nPositionCadre=0,20\n' "$stepText" \
    >"$XDG_CONFIG_HOME/Pelorama/Pelorama.conf"
  local tour="$work/tours/$name.plr"
  mkdir -p "$work/tours"
  "$program" --from-images "$tour" "$work/first.png" >>"$work/app.log" 2>&1 ||
    fail "could not make the 640 x 480 tour"
  start "$tour"
  focus "$main"
  xdotool key --clearmodifiers F6
  local overlay
  overlay=$(wait_window '^Capture$' 10) || fail "capture mode did not start"
  sleep 1.5  # the first look-up connects to the accessibility bus
  import -window root "$artifacts/step_$name.png" 2>/dev/null || true
  for control in Enregistrer "Afficher la grille" Nom "Général"; do
    # The pointer rests on the control, as an author's does before clicking.
    xdotool mousemove $(centre "$control") sleep 1.2 mousedown 1 sleep 0.15 mouseup 1
    sleep 0.8
  done
  focus "$overlay"
  xdotool key Escape
  wait_caption "Pelorama - $tour* [vue 5/5]" 10
  focus "$main"
  xdotool key --clearmodifiers ctrl+s
  sleep 1
  stop
  "$program" --info "$tour" >"$work/$name.json" || fail "--info failed"
}

record spoken true
# The target's background colour went round four changes: start it over for the second
# recording, so that both see the same colours.
# The second recording has the step text off, as with accessibility off.
kill "${pids[-1]}" 2>/dev/null || true
: >"$work/target.log"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$target" >"$work/target.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^ready$' "$work/target.log" && break; sleep 0.1; done
record silent false

"$python" - "$work/spoken.json" "$work/silent.json" "$work/tours/spoken.plr" \
  "$work/tours/silent.plr" <<'PY' || fail "the steps are not what was clicked"
import json, sys, zlib
import olefile

spoken, silent = (json.load(open(p)) for p in sys.argv[1:3])
expected = ["Cliquez sur le bouton « Enregistrer »", "Cochez « Afficher la grille »",
            "Cliquez dans le champ « Nom »", "Cliquez sur l'onglet « Général »"]
problems = []
said = [s["balloon"]["text"].strip() if s["balloon"]["visible"] else None
        for s in spoken["slides"][1:]]
if said != expected:
    problems.append("with accessibility: %s" % said)
quiet = [s["balloon"]["visible"] for s in silent["slides"][1:]]
if quiet != [False] * 4:
    problems.append("with the step text off, balloons shown: %s" % quiet)

def pictures(path, info):
    out = []
    with olefile.OleFileIO(path) as ole:
        for i in range(1, len(info["bkgImgs"]) + 1):
            data = ole.openstream(["bkgImgs", " %d" % i, "data"]).read()
            n = int.from_bytes(data[:4], "little")
            at = 4 + 2 * n
            compressed = int.from_bytes(data[at:at + 4], "little")
            out.append(zlib.decompress(data[at + 18:at + 18 + compressed]))
    return out

# The clicked control may show its hover or pressed look in one run and not the other,
# as the press races its repaint: the rows of the click are left out.
def rows(bmp):
    at = int.from_bytes(bmp[10:14], "little")
    width = int.from_bytes(bmp[18:22], "little")
    height = int.from_bytes(bmp[22:26], "little")
    stride = (width * 3 + 3) // 4 * 4
    return [bmp[at + (height - 1 - y) * stride:at + (height - y) * stride] for y in range(height)]

seen, quietly = pictures(sys.argv[3], spoken), pictures(sys.argv[4], silent)
clicks = [None] + [s["click"]["y"] for s in spoken["slides"][1:]]
for i, (a, b) in enumerate(zip(seen, quietly)):
    near = clicks[i] if i < len(clicks) else None
    kept = [y for y in range(len(rows(a))) if near is None or abs(y - near) > 20]
    ra, rb = rows(a), rows(b)
    if len(ra) != len(rb) or any(ra[y] != rb[y] for y in kept):
        problems.append("capture %d differs with the step text off" % i)
print("\n".join(problems) if problems else "steps: %s" % said)
sys.exit(1 if problems else 0)
PY
echo "PASS: steps written from what was clicked, end to end"
