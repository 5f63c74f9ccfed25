#!/usr/bin/env bash
# Cross-builds the part without Qt (the core, the data files, tallivo-calc
# and their tests) for 64-bit Windows with Debian's MinGW-w64 GCC. Its tests
# run under Wine (ctest --test-dir DIR), in a Wine prefix inside DIR made by
# the first of them; the test same_figures holds the Windows tallivo-calc's
# answers to those of LINUX_CALC.
#   scripts/build-windows-core.sh [DIR [LINUX_CALC]]   default build/windows-core
# In CI (CI set) warnings are errors, as in the other trees.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/windows-core}
linux_calc=${2:-}
[ -z "$linux_calc" ] || linux_calc=$(realpath "$linux_calc")
werror=OFF
case "${CI:-}" in "" | false | 0) ;; *) werror=ON ;; esac
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIVO_BUILD_GUI=OFF -DTALLIVO_BUILD_BENCH=OFF \
  -DTALLIVO_WARNINGS_AS_ERRORS="$werror" -DTALLIVO_LINUX_CALC="$linux_calc" >/dev/null
# Progress lines are noise; warnings and errors show.
set +e
cmake --build "$dir" -j "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' || true; }
status=${PIPESTATUS[0]}
set -e
exit "$status"
