#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) and runs each for a bounded time on a copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    default 60 s each, every target
#   scripts/fuzz.sh --build-only             the tree only (scripts/test.sh)
# The tree is the build without the window: besides the fuzz targets it has
# the tests of the core, the INI data and the command line, which
# scripts/test.sh runs there under the same sanitizers. In CI (CI set)
# warnings are errors, as in the main tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = --build-only ]; then
  build_only=true
  shift
fi
seconds=${1:-60}
shift || true
targets=("$@")

build=${TALLIVO_FUZZ_BUILD_DIR:-build-fuzz}
werror=OFF
case "${CI:-}" in "" | false | 0) ;; *) werror=ON ;; esac
# Configured every time (a few seconds): a tree made before the tests were
# part of it gets them.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLIVO_BUILD_GUI=OFF -DTALLIVO_BUILD_TESTS=ON -DTALLIVO_BUILD_BENCH=OFF -DTALLIVO_FUZZ=ON \
  -DTALLIVO_WARNINGS_AS_ERRORS="$werror" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
  >/dev/null
# Progress lines are noise; warnings and errors show.
set +e
cmake --build "$build" -j "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\] |^ninja: no work to do' || true; }
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"
$build_only && exit 0
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp -r fuzz/corpus/"$t"/. "$work/$t/" 2>/dev/null || true
  log=$work/$t.log
  # CSV files run to a few MiB (the batch command's bounds are at stake);
  # every other input is small.
  max_len=4096
  [ "$t" = csv ] && max_len=$((4 * 1024 * 1024))
  if "$build/fuzz/fuzz_$t" "$work/$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$work/$t-" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz $t: ${runs:-?} runs, ${rate:-?} exec/s, no failure"
  else
    echo "fuzz $t: FAILED"
    tail -n 30 "$log"
    ls "$work"/"$t"-* 2>/dev/null | while read -r artifact; do
      echo "input kept: $artifact ($(xxd -p "$artifact" | head -c 200))"
    done
    status=1
  fi
done
exit $status
