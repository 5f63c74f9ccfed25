#!/usr/bin/env bash
# Configures (once) and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLIVO_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Progress lines and "no work to do" are noise; warnings and errors show.
set +e
cmake --build "$build" -j "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' || true; }
status=${PIPESTATUS[0]}
set -e
exit "$status"
