#!/usr/bin/env bash
# One start of the window under Xvfb, traced from inside (TALLIVO_STARTUP_PROBE):
# the milliseconds from process start to main, to the main window made, to
# the window's first paint event and to that paint flushed,
# then the shared libraries mapped at that moment.
#
#   bench/startup_trace.sh [BUILD_DIR]            the trace (default build/)
#   bench/startup_trace.sh [BUILD_DIR] --count    also the instructions executed
#                                                 up to the first paint, Tallivo's
#                                                 and the floor's (valgrind)
#
# The program runs with a home of its own and the update site at a closed
# port, as in bench/desktop_bench.sh. Instruction counts do not depend on the
# machine's load; the times do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
build=$(cd "$build" && pwd)
count=${2:-}
program=$build/src/ui/tallivo
[ -x "$program" ] || { echo "startup_trace: $program was not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_in_home() {  # COMMAND...: under its own home, the site unreachable
  local home=$work/home
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
    DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb TALLIVO_SITE=http://127.0.0.1:9 "$@"
}

# Under X: starts the program, waits for its report (30 s at most), ends it.
if [ "$count" = --under-x ]; then
  run_in_home env TALLIVO_STARTUP_PROBE=trace "$program" >/dev/null 2>"$work/stderr" &
  pid=$!
  for _ in $(seq 300); do
    grep -q 'first paint done' "$work/stderr" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep '^tallivo startup probe:' "$work/stderr" | sed 's/^tallivo startup probe: //' >"$work/probe"
  grep -v '^mapped ' "$work/probe" || true
  echo "$(grep -c '^mapped ' "$work/probe") shared libraries mapped at the first paint:"
  sed -n 's|^mapped .*/|  |p' "$work/probe" | sort
  exit 0
fi
if [ "$count" = --count-under-x ]; then
  # The probe (and the floor's TALLIVO_FLOOR_EXIT_AT_PAINT) ends the process
  # right after the first paint, so the count stops there.
  for what in tallivo floor; do
    if [ "$what" = tallivo ]; then
      settings=(TALLIVO_STARTUP_PROBE=trace-exit) cmd=("$program")
    else
      settings=(TALLIVO_FLOOR_EXIT_AT_PAINT=1) cmd=("$build/bench/desktop_floor")
    fi
    run_in_home env "${settings[@]}" timeout 300 valgrind --tool=callgrind \
      --callgrind-out-file="$work/cg.$what" "${cmd[@]}" >/dev/null 2>"$work/vg.$what" || true
    ir=$(sed -n "s/.*Collected : \([0-9]*\).*/\1/p" "$work/vg.$what" | head -n 1)
    [ -n "$ir" ] || tail -n 5 "$work/vg.$what" >&2
    echo "instructions to the first paint ($what): ${ir:-?}"
  done
  exit 0
fi

xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$build" --under-x
if [ "$count" = --count ]; then
  [ -x "$build/bench/desktop_floor" ] || { echo "startup_trace: desktop_floor was not built" >&2; exit 1; }
  command -v valgrind >/dev/null || { echo "startup_trace: valgrind is not installed" >&2; exit 1; }
  xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$build" --count-under-x
fi
