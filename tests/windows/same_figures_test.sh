#!/usr/bin/env bash
# The Windows build gives the figures of the Linux build, byte for byte: every
# command of figures_commands.txt runs through both tallivo-calc programs, and
# their exit status, standard output and standard error must be the same (no
# CR LF either: the program writes LF on every system).
#   same_figures_test.sh LINUX_CALC WINDOWS_RUNNER... WINDOWS_CALC
# WINDOWS_RUNNER is the emulator that runs the Windows program (env
# WINEPREFIX=… wine64).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux_calc=$1
shift
windows=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Neither program finds a per-user data file: the figures are the built-in
# lists' and the named files'.
export XDG_DATA_HOME=$work/no-data
export APPDATA='C:\tallivo-no-data'

# The files the commands name. Two thousand batch rows: amounts at and around
# every bracket bound and a sweep of half-cent amounts, periods across the
# benchmark changes, 2014-08-01 and the LPR, every rate option and kind.
python3 - "$work" <<'EOF'
import datetime, sys
work = sys.argv[1]
bounds = [0, 10000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 20000000]
amounts = []
for b in bounds:
    for d in (-1, -0.5, -0.01, -0.005, 0, 0.005, 0.01, 0.5, 1):
        if b + d > 0:
            amounts.append(round(b + d, 3))
i = 0
while len(amounts) < 2000:
    i += 1
    amounts.append(round((i * 7919.137) % 30000000 + 0.005 * (i % 3), 3))
options = [("日", "0.05"), ("月", "1.5"), ("年", "18"), ("基准", ""), ("LPR", "1.3"), ("", "")]
kinds = ["", "property", "bankruptcy", "preservation", "ip", "non-property"]
first = datetime.date(2008, 1, 1)
rows = ["编号,标的金额,起算日,截止日,利率方式,约定利率,减半,案件类别"]
for n, amount in enumerate(amounts):
    start = first + datetime.timedelta(days=(n * 37) % 6500)
    end = start + datetime.timedelta(days=1 + (n * 53) % 2600)
    option, rate = options[n % len(options)]
    rows.append(f"案{n},{amount:.3f},{start},{end},{option},{rate},{'是' if n % 4 == 0 else '否'},"
                f"{kinds[n % len(kinds)]}")
text = "\n".join(rows) + "\n"
open(f"{work}/cases.csv", "w", encoding="utf-8", newline="").write(text)
open(f"{work}/cases-gbk.csv", "w", encoding="gbk", newline="").write(text)
payments = "日期,金额\n2019-08-31,100000\n2020-02-29,0.01\n2021-06-30,350000.5\n" \
           "2021-06-30,20000\n2023-01-01,999999.99\n2025-12-31,50000\n"
open(f"{work}/payments.csv", "w", encoding="utf-8", newline="").write(payments)
open(f"{work}/payments-gbk.csv", "w", encoding="gbk", newline="").write(payments)
EOF
cp "$here/../fixtures/holidays_set.ini" "$work/holidays_set.ini"

# One transcript per program: each command, its status and both streams.
transcript() {
  local out=$1
  shift
  : >"$out"
  local line word status
  while IFS= read -r line; do
    case "$line" in "" | "#"*) continue ;; esac
    local args=()
    for word in $line; do
      case "$word" in @*) word=$work/${word#@} ;; esac
      args+=("$word")
    done
    status=0
    "$@" "${args[@]}" </dev/null >"$work/stdout" 2>"$work/stderr" || status=$?
    {
      printf '$ %s\nstatus %d\n' "$line" "$status"
      cat "$work/stdout"
      printf -- '--- stderr\n'
      cat "$work/stderr"
    } >>"$out"
  done <"$here/figures_commands.txt"
}

transcript "$work/linux.txt" "$linux_calc"
transcript "$work/windows.txt" "${windows[@]}"

commands=$(grep -c '^\$ ' "$work/linux.txt")
# Not a comparison of two empty answers: the figures are there.
grep -q '^财产案件	5050.00$' "$work/linux.txt" || { echo "the Linux answers lack 250000 -> 5050.00"; exit 1; }
rows=$(grep -c '^案[0-9]' "$work/linux.txt")
if cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "same figures: $commands commands ($rows batch rows) give the same bytes on Linux and Windows"
  exit 0
fi
echo "the Windows build answers otherwise (< Linux, > Windows):"
diff "$work/linux.txt" "$work/windows.txt" | head -n 60 | cat -A | cut -c1-300
exit 1
