#!/usr/bin/env bash
# Capture on a Wayland desktop, end to end: a headless sway, PipeWire and the desktop
# portals (xdg-desktop-portal with its wlr and gtk backends) on a private session bus, a
# known picture full screen, the editor in capture mode on a region kept in the settings,
# and three `pelorama --capture` calls. The tour must then hold three new slides whose
# pixels are the picture under the region, without a pointer (the headless output has
# none), and the portal's picture files must be gone.
#
# sway refuses to run as root: as root the test runs everything as the user
# pelorama-test (made by scripts/bootstrap), in a private /tmp, since the wlr backend
# always writes its picture to /tmp/out.png.
#
#   wayland_capture_e2e.sh PROGRAM EDITOR PATTERN_CLIENT [ARTIFACT_DIR]
set -euo pipefail

skip() {
  echo "SKIP: $1"
  exit 77
}

if [ "${1:-}" != --inside ]; then
  program=$(realpath "$1")
  editor=$(realpath "$2")
  client=$(realpath "$3")
  artifacts=$(realpath -m "${4:-.}")
  here=$(dirname "$(realpath "$0")")
  for tool in sway grim pipewire dbus-run-session dbus-update-activation-environment unshare \
    convert; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  for part in xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk; do
    [ -x "/usr/libexec/$part" ] || skip "$part is not installed"
  done
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "qt6-wayland is not installed"
  python=/usr/bin/python3
  "$python" -c 'import olefile' 2>/dev/null || skip "python3-olefile is not installed"
  if [ "$(id -u)" -eq 0 ]; then
    unshare --mount --propagation private true 2>/dev/null ||
      skip "no private mount namespace can be made here (unshare --mount)"
  else
    unshare --map-current-user --mount --propagation private true 2>/dev/null ||
      skip "no private mount namespace can be made here (unshare --map-current-user --mount)"
  fi
  mkdir -p "$artifacts/wayland"
  inner=("$here/wayland_capture_e2e.sh" --inside "$program" "$editor" "$client"
    "$artifacts/wayland" "$here")
  # What the test needs from the real /tmp (a build or checkout there) comes back into
  # the private one through /mnt, a tmpfs of the namespace as well.
  kept=$(for path in "$program" "$editor" "$client" "$artifacts" "$here"; do
    case "$path" in /tmp/*) p=${path#/tmp/}; echo "/tmp/${p%%/*}" ;; esac
  done | sort -u | tr '\n' ' ')
  private_tmp='mount -t tmpfs tmpfs /mnt && n=0 && for p in $KEPT; do
      n=$((n + 1)); mkdir /mnt/$n && mount --bind "$p" /mnt/$n; done &&
    mount -t tmpfs -o mode=1777 tmpfs /tmp && n=0 && for p in $KEPT; do
      n=$((n + 1)); mkdir -p "$p" && mount --bind /mnt/$n "$p"; done'
  if [ "$(id -u)" -eq 0 ]; then
    id pelorama-test >/dev/null 2>&1 || skip "the user pelorama-test is missing (scripts/bootstrap)"
    chown pelorama-test "$artifacts/wayland"
    KEPT=$kept exec unshare --mount --propagation private -- bash -c \
      "$private_tmp"' && exec runuser -u pelorama-test -- \
         env -i PATH="$PATH" LANG=C.UTF-8 dbus-run-session -- "$@"' \
      wayland "${inner[@]}"
  fi
  KEPT=$kept exec unshare --map-current-user --mount --propagation private -- bash -c \
    "$private_tmp"' && exec env -i PATH="$PATH" LANG=C.UTF-8 dbus-run-session -- "$@"' \
    wayland "${inner[@]}"
fi

# --- Inside: a private /tmp and session bus, as a user without privileges.
shift
program=$1 editor=$2 client=$3 artifacts=$4 here=$5
python=/usr/bin/python3
pictures() { "$python" "$here/capture_e2e_pictures.py" "$@"; }

work=/tmp/e2e
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
finish() {
  local code=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  cp "$work"/*.log "$artifacts/" 2>/dev/null || true
  exit "$code"
}
trap finish EXIT
fail() {
  echo "FAIL: $1"
  grim "$artifacts/wayland_failure.png" 2>/dev/null || true
  exit 1
}

pipewire >"$work/pipewire.log" 2>&1 &
pids+=($!)
# The portal's screen-cast side waits for PipeWire as it starts.
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || fail "pipewire did not start (see pipewire.log)"
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
printf 'output HEADLESS-1 resolution 1280x800 position 0 0\ndefault_border none\n' \
  >"$work/sway.conf"
sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-1" ] || skip "sway could not start here (see sway.log)"
export WAYLAND_DISPLAY=wayland-1 XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR \
  XDG_SESSION_TYPE
export QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
# The portals start on the first question; on a busy machine that takes seconds, which the
# test waits for here rather than count against the program.
dbus-send --session --print-reply --reply-timeout=60000 --dest=org.freedesktop.portal.Desktop \
  /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
  string:org.freedesktop.portal.Screenshot string:version >"$work/portal.log" 2>&1 ||
  fail "the portal offers no screenshot: $(cat "$work/portal.log")"

# The known picture over the whole output.
pictures pattern "$work/screen.ppm" 1280 800
convert "$work/screen.ppm" "$work/screen.png"
"$client" "$work/screen.png" >"$work/pattern.log" 2>&1 &
pids+=($!)
corner=$(pictures pixel 1279 799)
shown=""
for _ in $(seq 50); do
  if grim "$work/check.png" 2>/dev/null &&
    [ "$(convert "$work/check.png" -crop 1x1+1279+799 txt:- | tail -1 |
      grep -o 'srgb([0-9,]*)')" = "$corner" ]; then
    shown=yes
    break
  fi
  sleep 0.2
done
[ -n "$shown" ] || fail "the picture does not cover the output"
rm -f "$work/check.png"

# A 320 x 200 tour, and the region the chooser would have kept.
pictures pattern "$work/first.ppm" 320 200
convert "$work/first.ppm" "$work/first.png"
tour="$work/capture.plr"
"$program" --from-images "$tour" "$work/first.png" >"$work/from-images.log" 2>&1 ||
  fail "could not make the tour"
region_x=417 region_y=233
mkdir -p "$XDG_CONFIG_HOME/Pelorama"
printf '[Capture]\nZoneCapture=%d,%d,320,200\n' "$region_x" "$region_y" \
  >"$XDG_CONFIG_HOME/Pelorama/Pelorama.conf"

# Not in capture mode yet: --capture says so.
if "$program" --capture >"$work/early.log" 2>&1; then fail "--capture without an editor succeeded"; fi
grep -q "Aucun éditeur Pelorama" "$work/early.log" || fail "--capture said: $(cat "$work/early.log")"

"$editor" "$tour" 4 >"$work/editor.log" 2>&1 &
editor_pid=$!
pids+=($editor_pid)
# The editor is ready once --capture stops saying that capture mode is off.
captured=0
for _ in $(seq 100); do
  if "$program" --capture >"$work/capture.log" 2>&1; then
    captured=1
    break
  fi
  kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended: $(cat "$work/editor.log")"
  sleep 0.2
done
[ "$captured" = 1 ] || fail "--capture never succeeded: $(cat "$work/capture.log")"
grim "$artifacts/wayland_capture_mode.png" 2>/dev/null || true
for n in 2 3; do
  "$program" --capture >"$work/capture.log" 2>&1 || fail "capture $n: $(cat "$work/capture.log")"
done
for _ in $(seq 100); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
wait "$editor_pid" || fail "the editor did not save: $(cat "$work/editor.log")"

"$program" --info "$tour" >"$work/info.json" || fail "--info failed"
"$python" "$here/wayland_capture_check.py" "$tour" "$work/info.json" "$region_x" "$region_y" ||
  fail "the saved captures are not what the screen showed"
[ ! -e /tmp/out.png ] || fail "the portal's picture /tmp/out.png was left behind"
leftover=$(find /tmp -maxdepth 1 -name '*.png' | head -1)
[ -z "$leftover" ] || fail "a picture was left behind: $leftover"

echo "PASS: capture on Wayland (screenshots in $artifacts)"
