#!/usr/bin/env bash
# Configures (once) and builds everything into build/. In CI (the variable
# CI set, as CI services do) compiler warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLIVO_BUILD_DIR:-build}
werror=OFF
case "${CI:-}" in "" | false | 0) ;; *) werror=ON ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLIVO_WARNINGS_AS_ERRORS="$werror" >/dev/null
elif [ "$werror" = ON ] && ! grep -q '^TALLIVO_WARNINGS_AS_ERRORS:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DTALLIVO_WARNINGS_AS_ERRORS=ON >/dev/null
fi
# Progress lines and "no work to do" are noise; warnings and errors show.
set +e
cmake --build "$build" -j "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' || true; }
status=${PIPESTATUS[0]}
set -e
exit "$status"
