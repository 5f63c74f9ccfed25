#!/bin/sh
# Screenshots of every page and both dialogs under Xvfb, into the directory
# given (default: screenshots). Two runs compared with
#   for f in a/*.png; do compare -metric AE "$f" "b/${f#a/}" null:; echo " $f"; done
# show whether a change moved any pixel.
# Environment: TALLIVO_BUILD_DIR (default build).
set -eu
out=${1:-screenshots}
build=${TALLIVO_BUILD_DIR:-build}
cmake --build "$build" --target screenshot_driver >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data TALLIVO_SITE=http://127.0.0.1:9 \
  DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb TZ=UTC LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/tests/ui/screenshot_driver" "$out"
