#!/usr/bin/env bash
# Times `tallivo-calc batch` on a generated file of ROWS rows (default
# 100 000) and prints rows per second and the peak memory. Not a test: the
# figures are for reading, nothing is asserted.
#
#   bench/batch_bench.sh [path/to/tallivo-calc] [ROWS]
#
# The rows mix what a court's list holds: every amount size from a few yuan
# to hundreds of millions, dates from 1991 to 2024 (the long spans cross up to
# all 33 rate periods), all four rate options, halved fees, a quoted remark
# with a comma, and one row in fifty with an error.
set -euo pipefail

calc=${1:-$(dirname "$0")/../build/src/cli/tallivo-calc}
rows=${2:-100000}
[ -x "$calc" ] || { echo "batch_bench: no tallivo-calc at $calc (give its path)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/cases.csv

awk -v rows="$rows" 'BEGIN {
  srand(20121208)
  split("日 月 年 基准", options, " ")
  print "编号,标的金额,起算日,截止日,利率方式,约定利率,减半,备注"
  for (i = 1; i <= rows; i++) {
    amount = sprintf("%.2f", 10 ^ (1 + rand() * 7.5))
    if (i % 50 == 0) amount = "12,5"          # not a number
    y = 1991 + int(rand() * 33); m = 1 + int(rand() * 12); d = 1 + int(rand() * 28)
    if (y == 1991 && m < 5) m = 5
    start = sprintf("%04d-%02d-%02d", y, m, d)
    # the end: up to eight years later (days up to 28 are in every month)
    months = y * 12 + m - 1 + int(rand() * 96)
    end = sprintf("%04d-%02d-%02d", int(months / 12), months % 12 + 1, 1 + int(rand() * 28))
    if (end < start) end = start
    opt = options[1 + int(rand() * 4)]
    rate = opt == "日" ? "0.05" : opt == "月" ? "1.5" : opt == "年" ? "18" : ""
    half = rand() < 0.2 ? "是" : "否"
    printf "A%06d,%s,%s,%s,%s,%s,%s,\"第%d号, 备注\"\n", i, amount, start, end, opt, rate, half, i
  }
}' > "$input"
echo "batch_bench: $rows rows, $(du -h "$input" | cut -f1) of CSV"

# farm-bench, where there is one, for the median of five runs (a run exits
# 1 because of the error rows; only 2 would be a failure).
if command -v farm-bench >/dev/null; then
  farm-bench -n 5 --timeout 600 -- \
    sh -c "\"$calc\" batch \"$input\" -o \"$work/out.csv\" 2>/dev/null; test \$? -le 1" || true
fi

# One run measured here for the two figures.
/usr/bin/time -f '%e %U %S %M' -o "$work/time" "$calc" batch "$input" -o "$work/out.csv" 2>"$work/summary" || true
# (time puts a line on a non-zero exit first: the figures are the last line)
read -r seconds user system max_rss_kb < <(tail -n 1 "$work/time")
echo "summary: $(cat "$work/summary")"
echo "output rows: $(($(wc -l < "$work/out.csv") - 1))"
awk -v rows="$rows" -v s="$seconds" -v cpu="$(echo "$user $system" | awk '{print $1 + $2}')" \
    -v kb="$max_rss_kb" 'BEGIN {
  printf "time %.2f s (cpu %.2f s), %.0f rows/s, max RSS %.1f MiB\n", s, cpu, (s > 0 ? rows / s : 0), kb / 1024
}'

# Hostile inputs: the peak memory must stay a few MiB whatever the input.
# A record of 50 000 000 commas (stopped at the field limit), and 200
# records of 500 KB each with the long cell in another column every time.
head -c 50000000 /dev/zero | tr '\0' ',' | { printf '标的金额,编号\n1,100'; cat; echo; } > "$work/commas.csv"
awk 'BEGIN {
  long = "x"; while (length(long) < 500000) long = long long; long = substr(long, 1, 500000)
  header = "标的金额"; for (c = 1; c < 200; c++) header = header ",c"
  print header
  for (r = 0; r < 200; r++) {
    line = "1"; for (c = 1; c < 200; c++) line = line "," (c == r || (r == 0 && c == 1) ? long : "")
    print line
  }
}' > "$work/long-cells.csv"
for hostile in commas long-cells; do
  /usr/bin/time -f '%e %M' -o "$work/time" "$calc" batch "$work/$hostile.csv" -o "$work/out.csv" \
    2>"$work/summary" || true
  read -r seconds max_rss_kb < <(tail -n 1 "$work/time")
  printf '%s.csv (%s): %s; time %.2f s, max RSS %.1f MiB\n' "$hostile" "$(du -h "$work/$hostile.csv" | cut -f1)" \
    "$(head -n 1 "$work/summary")" "$seconds" "$(echo "$max_rss_kb" | awk '{print $1 / 1024}')"
done
