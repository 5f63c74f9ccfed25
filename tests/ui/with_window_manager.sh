#!/bin/sh
# Runs a test program on a private X server (Xvfb) with a window manager
# (openbox) in charge of focus, as on a desktop:
#   with_window_manager.sh PROGRAM [ARGUMENTS...]
# Exits 77 (CTest's skip) only when Xvfb or openbox is not installed.
set -eu
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with_window_manager: $tool is not installed; skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a free display and writes its number to the fifo.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=:$number
export DISPLAY

# openbox with its own configuration folders; it touches a file once it manages
# the screen.
mkdir -p "$work/config" "$work/cache"
XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
  openbox --sm-disable --startup "touch $work/wm-ready" 2>"$work/openbox.log" &
wm=$!
tries=0
while [ ! -e "$work/wm-ready" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "with_window_manager: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done

QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
