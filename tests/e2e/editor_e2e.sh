#!/usr/bin/env bash
# Drives the editor as a person would, on a private X server: start, New, OK the options,
# add three slides, save under a name typed into the file dialog, quit, start again with
# the file on the command line, go through the slides, mask one and save (only that
# slide's streams change), delete, undo and redo, quit without a question, and check the
# file's description.
#
#   editor_e2e.sh PROGRAM [ARTIFACT_DIR]
#
# A screenshot of the editor is left in ARTIFACT_DIR (default: the current folder).
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/x_session.sh"
artifacts=$(realpath -m "${2:-.}")
mkdir -p "$artifacts"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

begin_session editor_e2e_failure.png

start_xvfb 1280x800
use_clean_user C.UTF-8

tour="$work/tours/demo.plr"
mkdir -p "$(dirname "$tour")"

# --- First session: a new tour of three slides, saved.
start
wait_caption "Pelorama" 5
focus "$main"
xdotool key --clearmodifiers ctrl+n
options=$(wait_window '^Options$' 10) || fail "the options dialog did not open"
focus "$options"
xdotool key Return
wait_caption "Pelorama - Nouveau Tour*" 10

focus "$main"
for _ in 1 2 3; do
  xdotool key --clearmodifiers ctrl+l
  sleep 0.3
done
wait_caption "Pelorama - Nouveau Tour* [vue 1/3]" 10

xdotool key --clearmodifiers ctrl+s
dialog=$(wait_window '^Sauver un Tour$' 10) || fail "the save dialog did not open"
focus "$dialog"
# The file-name field has the focus and holds the tour's name: replace it by the path.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$tour"
xdotool key Return
wait_caption "Pelorama - $tour [vue 1/3]" 10
[ -f "$tour" ] || fail "no file at $tour"

focus "$main"
xdotool key --clearmodifiers ctrl+F8
wait_caption "Pelorama - $tour [vue 3/3]" 5
sleep 0.5
import -window "$main" "$artifacts/editor.png" || fail "no screenshot"
stop

# --- Second session: the file named on the command line opens at its first slide. Going
# through every slide changes nothing; masking the last one and saving rewrites that
# slide's streams only.
cp "$tour" "$work/before.plr"
start "$tour"
wait_caption "Pelorama - $tour [vue 1/3]" 10
focus "$main"
xdotool key --clearmodifiers F8
wait_caption "Pelorama - $tour [vue 2/3]" 5
xdotool key --clearmodifiers F8
wait_caption "Pelorama - $tour [vue 3/3]" 5
xdotool key --clearmodifiers ctrl+m
wait_caption "Pelorama - $tour* [vue 3/3 : masquée]" 5
xdotool key --clearmodifiers ctrl+s
wait_caption "Pelorama - $tour [vue 3/3 : masquée]" 10
changed=$(/usr/bin/python3 - "$work/before.plr" "$tour" <<'PY'
import sys, olefile
def streams(path):
    with olefile.OleFileIO(path) as f:
        return {"/".join(p): f.openstream(p).read() for p in f.listdir(streams=True)}
a, b = streams(sys.argv[1]), streams(sys.argv[2])
print("\n".join(sorted(set(k for k in a.keys() | b.keys() if a.get(k) != b.get(k)))))
PY
) || fail "the saved files could not be compared"
[ -n "$changed" ] || fail "masking and saving changed nothing in the file"
while IFS= read -r stream; do
  case "$stream" in
    "slides/ 3/"*) ;;
    *) fail "saving after a mask rewrote '$stream' (changed: $changed)" ;;
  esac
done <<<"$changed"

# Delete the last slide, undo, redo, undo: the caption follows, its mark of unsaved
# changes too, and back at the saved state closing asks nothing.
xdotool key --clearmodifiers shift+Delete
wait_caption "Pelorama - $tour* [vue 2/2]" 5
xdotool key --clearmodifiers ctrl+z
wait_caption "Pelorama - $tour [vue 3/3 : masquée]" 5
xdotool key --clearmodifiers ctrl+y
wait_caption "Pelorama - $tour* [vue 2/2]" 5
xdotool key --clearmodifiers ctrl+z
wait_caption "Pelorama - $tour [vue 3/3 : masquée]" 5
stop

info=$(timeout 30 "$program" --info "$tour") || fail "--info failed"
summary=$(echo "$info" | python3 -c 'import json, sys; t = json.load(sys.stdin); print(t["myName"], len(t["slides"]))') ||
  fail "--info wrote no tour description: $info"
[ "$summary" = "Nouveau Tour 3" ] || fail "--info describes '$summary', expected 'Nouveau Tour 3'"

echo "PASS: editor end to end (screenshot: $artifacts/editor.png)"
