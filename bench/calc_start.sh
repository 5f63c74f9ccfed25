#!/usr/bin/env bash
# The start of tallivo-calc for a command that writes no sheet
# (`acceptance 250000`), against /bin/true in the same run: processor time
# (user + system) and peak memory of the whole process, the median of RUNS
# runs taken in turn (bench/process_cost.cpp). Give a second tallivo-calc
# (an earlier build) to set the two side by side. Not a test: the figures
# are for reading, nothing is asserted.
#
#   bench/calc_start.sh [path/to/tallivo-calc [path/to/other/tallivo-calc]] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
calc=${1:-$here/../build/src/cli/tallivo-calc}
other=${2:-}
runs=${3:-200}
cost=${PROCESS_COST:-$here/../build/bench/process_cost}
[ -x "$calc" ] || { echo "calc_start: no tallivo-calc at $calc (give its path)" >&2; exit 2; }
[ -x "$cost" ] || { echo "calc_start: build bench/process_cost first (cmake --build build --target process_cost)" >&2; exit 2; }

# No data file of the user's: the same work for every program and run.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
commands=("$calc acceptance 250000")
[ -z "$other" ] || commands+=("$other acceptance 250000")
"$cost" "$runs" "${commands[@]}" /bin/true
