#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: those of the main
# tree, then those of the tree without the window that the fuzz targets are
# built in (clang, AddressSanitizer and UndefinedBehaviorSanitizer): the
# core, the INI data and the command line once more under the sanitizers;
# then those of the same part cross-built for Windows (MinGW-w64), under
# Wine, and the Windows tallivo-calc's figures against the Linux one's.
# In CI (CI set) compiler warnings are errors in every tree.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
build=${TALLIVO_BUILD_DIR:-build}
# The same tree as the main tree's fuzz_short test, built before the tests
# run so that a build failure shows here.
export TALLIVO_FUZZ_BUILD_DIR=$build/fuzz-build
./scripts/fuzz.sh --build-only
# The Windows tree is built, and its Wine prefix made, while the Linux tests
# run: at the lowest priority, so that it takes only the time they leave idle
# (they wait on timers, servers and windows much of the time).
win_dir=$build/windows-core
win_log=$build/windows-core-build.log
(
  nice -n 19 ./scripts/build-windows-core.sh "$win_dir" "$build/src/cli/tallivo-calc" &&
    nice -n 19 ctest --test-dir "$win_dir" -R '^wine_prefix$' --output-on-failure
) >"$win_log" 2>&1 &
win_build=$!
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || status=1
echo "Tests of the build without the window, under AddressSanitizer and UndefinedBehaviorSanitizer:"
ctest --test-dir "$TALLIVO_FUZZ_BUILD_DIR" --output-on-failure -j "$(nproc)" || status=1
echo "Tests of the build without the window for Windows, under Wine:"
if ! wait "$win_build"; then
  cat "$win_log"
  echo "The build for Windows failed." >&2
  exit 1
fi
cat "$win_log"
ctest --test-dir "$win_dir" --output-on-failure -j "$(nproc)" || status=1
exit "$status"
