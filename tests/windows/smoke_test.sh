#!/usr/bin/env bash
# The Windows build as a user meets it, under Wine: the installer runs
# silently into a fresh Wine prefix; the installed tallivo-calc.exe computes
# and writes calculation sheets unattended, as a script or a scheduled task
# runs it (no window, no box, the system's Chinese fonts embedded), under
# Chinese file names; the installed Tallivo starts on an X display with a
# window manager, takes an amount typed into its window, shows the fees (a
# screenshot is kept) and saves the page's calculation sheet as PDF, whose
# figures are read back; its ledger window opens a case of a Chinese name
# and saves it under another.
#
#   tests/windows/smoke_test.sh [OUTPUT_DIR]     (default build/windows-smoke)
#
# Needs the Qt for MinGW that scripts/build-windows.sh caches (about 50 min
# to build once). Without it the test says it was skipped and exits 77,
# which CTest counts as skipped, not passed. With it, it runs
# scripts/build-windows.sh (a few minutes after the first time).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$(realpath -m "${1:-build/windows-smoke}")

if ! scripts/build-windows.sh --qt-cached >/dev/null; then
  echo "SKIPPED: no cached Qt for MinGW; scripts/build-windows.sh builds it once (about 50 min)"
  exit 77
fi
mkdir -p "$out"
echo "smoke: building the installer (scripts/build-windows.sh)"
scripts/build-windows.sh >"$out/build-windows.log" 2>&1 ||
  { tail -n 30 "$out/build-windows.log"; echo "FAILED: scripts/build-windows.sh"; exit 1; }
version=$(sed -n 's/^project(Tallivo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$root/dist/tallivo-$version-setup.exe
portable=$root/dist/tallivo-$version-windows-portable.zip
[ -f "$setup" ] || { echo "FAILED: no $setup"; exit 1; }
# A second run, with the programs and modules linked again, gives the
# installer and the zip byte for byte.
first=$(sha256sum "$setup" "$portable" | cut -c1-64)
find "${TALLIVO_WINDOWS_BUILD_DIR:-build-windows}" \( -name '*.exe' -o -name '*.dll' \) \
  -not -path '*/CMakeFiles/*' -delete
scripts/build-windows.sh >>"$out/build-windows.log" 2>&1 ||
  { tail -n 30 "$out/build-windows.log"; echo "FAILED: scripts/build-windows.sh, second run"; exit 1; }
second=$(sha256sum "$setup" "$portable" | cut -c1-64)
[ "$first" = "$second" ] ||
  { echo "FAILED: a second build gave another installer or zip:"; paste <(echo "$first") <(echo "$second"); exit 1; }
echo "smoke: built twice, the same installer and zip: $(echo $second | tr ' ' '/')"

fail() {
  echo "FAILED: $*"
  exit 1
}

# Starts tests/windows/endless_site.py KIND with its output in LOG; sets
# site_pid and site_port.
start_site() {
  python3 "$root/tests/windows/endless_site.py" "$1" >"$2" &
  site_pid=$!
  site_port=""
  for _ in $(seq 50); do
    site_port=$(head -n1 "$2")
    [ -n "$site_port" ] && break
    sleep 0.1
  done
  [ -n "$site_port" ] || fail "the $1 site did not start"
}

work=$(mktemp -d)
xvfb_pid=""
silent_site=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$silent_site" ] && kill "$silent_site" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A Wine prefix and a home of the test's own: nothing of the user's is read
# or written. Gecko and Mono (Wine's browser and .NET) are not needed.
export WINEPREFIX=$work/wine HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &

started=$SECONDS
wineboot -i >/dev/null 2>&1
echo "smoke: a fresh Wine prefix in $((SECONDS - started)) s"
# Wine has no Chinese font: Debian's Song and Hei faces, for this test only.
fonts=$WINEPREFIX/drive_c/windows/Fonts
for font in /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc; do
  [ -f "$font" ] && cp "$font" "$fonts/"
done

started=$SECONDS
wine "$setup" /S || fail "the installer exited with $?"
wineserver -w
installed=$WINEPREFIX/drive_c/Program\ Files/Tallivo
[ -f "$installed/tallivo.exe" ] || fail "no tallivo.exe in $installed"
[ -f "$installed/tallivo-update.exe" ] || fail "no tallivo-update.exe (the update run) in $installed"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$installed/使用说明.html" ] || fail "no user's guide (使用说明.html) in $installed"
ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tallivo.lnk" >/dev/null ||
  fail "no Start-menu entry"
echo "smoke: installed silently in $((SECONDS - started)) s ($(du -k "$setup" | cut -f1) KiB installer)"

# The command-line program computes as on Linux.
calc=$(wine "C:\\Program Files\\Tallivo\\tallivo-calc.exe" acceptance 250000 | tr -d '\r')
expected=$'标的金额\t二十五万元\n财产案件\t5050.00\n离婚案件(涉及财产)\t300.00\n人格权侵权损害赔偿\t1350.00'
[ "$calc" = "$expected" ] || fail "tallivo-calc.exe acceptance 250000 printed: $calc"
echo "smoke: tallivo-calc.exe acceptance 250000: 5050.00 / 300.00 / 1350.00"

# Sheets from the command line, unattended: a box waiting for a click would
# run into the time limit. Chinese names for the files and the folder.
cases=$WINEPREFIX/drive_c/tallivo-smoke
mkdir -p "$cases"
calc_exe() {
  timeout 60 wine "C:\\Program Files\\Tallivo\\tallivo-calc.exe" "$@" </dev/null
}
calc_exe delay-interest 10000 2012-01-08 2012-12-08 --pdf 'C:\tallivo-smoke\迟延利息.pdf' \
  >"$work/calc-pdf.out" 2>"$work/calc-pdf.err" ||
  fail "tallivo-calc.exe delay-interest … --pdf exited with $?: $(cat "$work/calc-pdf.err")"
[ -f "$cases/迟延利息.pdf" ] || fail "no 迟延利息.pdf: $(ls "$cases")"
cp "$cases/迟延利息.pdf" "$out/calc-sheet.pdf"
text=$(pdftotext -layout "$cases/迟延利息.pdf" - | tr -s ' ')
for piece in 迟延履行期间债务利息计算书 797.50 1202.67 1151.49 人民币壹仟壹佰伍拾壹元肆角玖分; do
  grep -q -- "$piece" <<<"$text" || fail "the command line's sheet lacks $piece: $text"
done
# Every font embedded, Chinese ones among them (the offscreen platform of
# Windows has none and draws boxes).
fonts=$(pdffonts "$cases/迟延利息.pdf" | tail -n +3)
[ -n "$fonts" ] || fail "the command line's sheet has no fonts"
! awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit !bad }' <<<"$fonts" ||
  fail "a font of the command line's sheet is not embedded: $fonts"
grep -q -E 'Sim|Ming|Hei|Song' <<<"$fonts" || fail "the command line's sheet has no Chinese font: $fonts"
echo "smoke: tallivo-calc.exe --pdf wrote 迟延利息.pdf unattended, fonts embedded: $(awk '{print $1}' <<<"$fonts" | tr '\n' ' ')"
# A sheet that cannot be written says so, and nothing waits.
set +e
calc_exe acceptance 250000 --pdf 'C:\tallivo-smoke' >/dev/null 2>"$work/calc-refused.err"
status=$?
set -e
[ $status -eq 2 ] || fail "tallivo-calc.exe --pdf onto a folder exited with $status: $(cat "$work/calc-refused.err")"
grep -q '无法保存' "$work/calc-refused.err" || fail "tallivo-calc.exe --pdf onto a folder said: $(cat "$work/calc-refused.err")"
# The batch's sheets, one file a row, into a folder of a Chinese name.
printf '编号,标的金额,起算日,截止日,案件类别\r\nA1,10000,2012-01-08,2012-12-08,\r\nK1,,,,劳动争议案件\r\n' \
  >"$cases/银行清单.csv"
calc_exe batch 'C:\tallivo-smoke\银行清单.csv' -o 'C:\tallivo-smoke\结果.csv' \
  --pdf-dir 'C:\tallivo-smoke\计算书' >/dev/null 2>"$work/batch.err" ||
  fail "tallivo-calc.exe batch … --pdf-dir exited with $?: $(cat "$work/batch.err")"
for sheet in A1 K1; do
  [ -f "$cases/计算书/$sheet.pdf" ] || fail "no 计算书/$sheet.pdf: $(ls -R "$cases")"
done
grep -q 1151.49 <(pdftotext "$cases/计算书/A1.pdf" -) || fail "计算书/A1.pdf lacks 1151.49"
grep -q 劳动争议案件 <(pdftotext "$cases/计算书/K1.pdf" -) || fail "计算书/K1.pdf lacks its kind"
grep -q 财产案件受理费 "$cases/结果.csv" || fail "no 结果.csv"
echo "smoke: tallivo-calc.exe batch --pdf-dir wrote 计算书/A1.pdf and K1.pdf"

# A window shown, found by its title (a pattern), within TRIES half seconds.
find_window() {
  local found=""
  for _ in $(seq "$2"); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.5
  done
  echo "$found"
}

# The window. Its update run asks a site on this machine that closes every
# connection unanswered (as a closed port, the run fails at once) and says
# what it was asked: never the default site outside.
start_site silent "$work/silent-site.log"
silent_site=$site_pid
export TALLIVO_SITE=http://127.0.0.1:$site_port
# It is found by its title; the amount field has the focus.
wine "C:\\Program Files\\Tallivo\\tallivo.exe" >"$out/tallivo.log" 2>&1 &
window=$(find_window '^TallivoV' 120)
[ -n "$window" ] || { import -window root "$out/no-window.png" || true; fail "no Tallivo window within 60 s"; }
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool type --delay 80 250000
sleep 1.5
import -window root "$out/tallivo-250000.png"
echo "smoke: screenshot $out/tallivo-250000.png"

# 保存为PDF (Ctrl+S): the case-field dialog (确定 is its default), then
# Windows' save dialog with the proposed name in the documents folder.
xdotool key ctrl+s
sleep 2
import -window root "$out/case-fields.png"
xdotool key Return
sleep 3
import -window root "$out/save-dialog.png"
xdotool key Return
pdf=""
for _ in $(seq 40); do
  pdf=$(find "$WINEPREFIX/drive_c/users" "$HOME" -name '*.pdf' -size +1k 2>/dev/null | head -n1 || true)
  [ -n "$pdf" ] && break
  sleep 0.5
done
[ -n "$pdf" ] || { import -window root "$out/no-pdf.png"; fail "no PDF saved (see $out/*.png)"; }
sleep 1
cp "$pdf" "$out/sheet.pdf"
text=$(pdftotext -layout "$out/sheet.pdf" - | tr -s ' ')
for figure in 250000 5050.00 300.00 1350.00; do
  grep -q -- "$figure" <<<"$text" || fail "the sheet lacks $figure: $text"
done
echo "smoke: sheet saved as $(basename "$pdf"); pdftotext reads 5050.00, 300.00 and 1350.00"
grep -q '^GET /chk.rar ' "$work/silent-site.log" ||
  fail "the window's update run did not ask the site on this machine: $(cat "$work/silent-site.log")"
kill "$silent_site" 2>/dev/null || true
echo "smoke: the window's update run asked $TALLIVO_SITE/chk.rar, a site on this machine"

# The ledger window (执行款 tab, its button) opens a case saved under a
# Chinese name and saves it under another (Windows' open and save dialogs,
# the full path typed); the command line reads both to the same ledger.
cat >"$cases/执行款案件.json" <<'JSON'
{"format": "tallivo-ledger", "version": 1, "principal": "100000.00",
 "delay_from": "2025-04-01", "until": "2026-03-31",
 "payments": [{"date": "2025-06-30", "amount": "30000"}, {"date": "2025-12-31", "amount": "50000"},
              {"date": "2026-03-31", "amount": "20000"}]}
JSON
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
# The seventh tab (68 px a tab), then the page's button.
xdotool mousemove --window "$window" 441 108 click 1
sleep 1.5
xdotool mousemove --window "$window" 110 318 click 1
ledger=$(find_window '执行款计算' 40)
[ -n "$ledger" ] || { import -window root "$out/no-ledger.png"; fail "no ledger window (see $out/no-ledger.png)"; }
sleep 1.5
xdotool windowactivate --sync "$ledger" 2>/dev/null || xdotool windowfocus "$ledger"
import -window root "$out/ledger-window.png"
xdotool key ctrl+o
sleep 3
# The file name field (Windows' edit fields know no Ctrl+A).
xdotool key End shift+Home
xdotool type --delay 60 'C:\tallivo-smoke\执行款案件.json'
import -window root "$out/ledger-open-dialog.png"
xdotool key Return
sleep 3
import -window root "$out/ledger-opened.png"
# 案件 › 保存…: the first menu of the window's menu bar, its second item.
xdotool mousemove --window "$ledger" 20 10 click 1
sleep 1
xdotool key Down Down Return
sleep 3
xdotool key End shift+Home
xdotool type --delay 60 'C:\tallivo-smoke\复核案件.json'
import -window root "$out/ledger-save-dialog.png"
xdotool key Return
for _ in $(seq 20); do
  [ -s "$cases/复核案件.json" ] && break
  sleep 0.5
done
import -window root "$out/ledger-saved.png"
[ -s "$cases/复核案件.json" ] ||
  fail "the ledger window saved no 复核案件.json (see $out/ledger-*.png): $(ls "$cases")"
case_names=$(cd "$cases" && ls -- *.json | sort | tr '\n' ' ')
[ "$case_names" = "复核案件.json 执行款案件.json " ] || fail "case files saved as: $case_names"
first=$(calc_exe ledger --case 'C:\tallivo-smoke\执行款案件.json' --built-in | tr -d '\r')
again=$(calc_exe ledger --case 'C:\tallivo-smoke\复核案件.json' --built-in | tr -d '\r')
[ "$first" = "$again" ] || fail "the case saved again reads otherwise: $again"
grep -q $'尚欠加倍部分债务利息\t4144.00' <<<"$again" || fail "the saved case's ledger: $again"
echo "smoke: the ledger window opened 执行款案件.json and saved 复核案件.json (尚欠加倍部分债务利息 4144.00)"

# The installed update program against a site whose data file never ends
# (tests/windows/endless_site.py), once without a length and once in chunks:
# the program ends, says the site is serving and nothing more, the old data
# file stays, and it closed the connection with little more than the 1 MiB
# limit sent: its socket holds at most 64 KiB it has not read, the rest is
# what the sockets held (the client's receive buffer counted twice at the
# system's largest, as the Linux test does where it cannot see it).
data_dir=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/tallivo
mkdir -p "$data_dir"
receive_max=$(awk '{print $3}' /proc/sys/net/ipv4/tcp_rmem 2>/dev/null || echo $((6 << 20)))
for kind in plain chunked; do
  printf '[ad]\r\nnum=5\r\n' >"$data_dir/set"
  start_site "$kind" "$work/endless-$kind.log"
  reports=$(timeout 120 wine "C:\\Program Files\\Tallivo\\tallivo-update.exe" --site "http://127.0.0.1:$site_port" |
    tr -d '\r' | tr '\n' ' ') || fail "tallivo-update.exe against an endless $kind answer failed"
  wait "$site_pid"
  read -r sent closed send_buffer < <(sed -n 2p "$work/endless-$kind.log")
  [ "$reports" = "serving " ] || fail "tallivo-update.exe against an endless $kind answer reported: $reports"
  [ "$(tr -d '\r' <"$data_dir/set")" = $'[ad]\nnum=5' ] || fail "an endless $kind answer changed the data file"
  [ "$closed" = 1 ] || fail "tallivo-update.exe took all $sent bytes of an endless $kind answer"
  [ "$sent" -lt $(((1 << 20) + (64 << 10) + 2 * receive_max + send_buffer)) ] ||
    fail "tallivo-update.exe let $sent bytes of an endless $kind answer come"
  echo "smoke: tallivo-update.exe closed an endless $kind answer after $sent bytes"
done
echo "PASSED"
