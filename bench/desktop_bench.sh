#!/usr/bin/env bash
# Tallivo side by side with two desktop calculators from Debian's packages,
# SpeedCrunch (Qt, like Tallivo) and GNOME Calculator (GTK 4), and with the
# floor, a bare Qt Widgets window of one label (bench/desktop_floor.cpp, built
# with the same flags and started the same way): start-up time,
# memory once idle, installed size, Tallivo's keystroke latency and the
# core's Google Benchmark figures, printed as one Markdown table. Run by hand;
# not part of the tests, nothing is asserted.
#
#   bench/desktop_bench.sh
#
# Environment: RUNS (start-ups per program, default 15), KEYSTROKES (per
# page, default 1000), BATCH_ROWS (rows for bench/batch_bench.sh, default
# 100000; 0 skips it), TALLIVO_BUILD_DIR (default build).
#
# The peers, xdotool and x11-utils are installed with apt-get when missing:
# they are for this benchmark only.
#
# How each figure is taken:
# - All three programs run under one Xvfb server (no window manager), on the
#   xcb platform, each with a home folder of its own (fresh XDG folders, no
#   session bus), started the same way from this script. One start-up of each
#   is a warm-up that is not counted; then the programs take turns, RUNS
#   rounds.
# - Start-up: from just before the launch until the program's top-level
#   window is mapped (becomes viewable), the moment `xdotool search --sync
#   --onlyvisible` waits for. xdotool finds the window (by _NET_WM_PID), but it
#   looks only every half second, so the time comes from an `xev` watching the
#   root window's MapNotify events, stamped as they arrive. Tallivo also
#   prints, through its start-up probe (TALLIVO_STARTUP_PROBE), the time from
#   its process start until its first paint has been flushed.
# - Tallivo's update run starts at the first activation; it runs against an
#   unreachable site (TALLIVO_SITE=http://127.0.0.1:9), so no network wait or
#   banner page falls into the figures.
# - Memory: two seconds after the window is shown, RSS and PSS from
#   /proc/PID/smaps_rollup, summed over the program's process and all its
#   descendants; median over the runs. Also counted: Tallivo's mappings of
#   QtWebEngine libraries (the banner browser must not be loaded at start).
# - Installed size: Tallivo installed with `cmake --install --strip` into a
#   temporary prefix (the window, tallivo-calc, icons, menu entry), `du -sk`;
#   the peers: their package's Installed-Size (stripped binaries too).
# - Keystroke latency: bench/keystroke_probe (see its header) on the same X
#   server, 违约金 at the benchmark rate (option 4, period by period).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${TALLIVO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
RUNS=${RUNS:-15}
KEYSTROKES=${KEYSTROKES:-1000}
BATCH_ROWS=${BATCH_ROWS:-100000}
programs=(tallivo speedcrunch gnome-calculator floor)

# ---------------------------------------------------------------------------
# Under the X server: start-ups, memory and keystrokes. Writes into $work.
measure_under_x() {
  work=$1
  local maplog=$work/maps.log
  # MapNotify events of the root window's children, each stamped on arrival.
  stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case $line in
      MapNotify*) IFS= read -r second && printf '%s %s\n' "$EPOCHREALTIME" "$second" ;;
    esac
  done >"$maplog" &
  local watcher=$!
  sleep 0.5

  for name in "${programs[@]}"; do
    mkdir -p "$work/home-$name/runtime"
    chmod 700 "$work/home-$name/runtime"
  done

  : >"$work/startup.tsv"
  run_once() {  # NAME COUNTED
    local name=$1 counted=$2 home=$work/home-$1 t0 pid win hex mapped="" paint="" i
    local -a command
    case $name in
      tallivo) command=("$build/src/ui/tallivo") ;;
      floor) command=("$build/bench/desktop_floor") ;;
      *) command=("$name") ;;
    esac
    t0=$EPOCHREALTIME
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
      XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
      DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
      TALLIVO_STARTUP_PROBE=1 TALLIVO_SITE=http://127.0.0.1:9 \
      "${command[@]}" >/dev/null 2>"$work/stderr-$name" &
    pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    if [ -z "$win" ]; then
      echo "desktop_bench: $name showed no window within 30 s" >&2
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 0
    fi
    hex=$(printf '0x%x' "$win")
    for i in $(seq 100); do
      mapped=$(awk -v t0="$t0" -v w="window $hex," '$1 + 0 > t0 + 0 && index($0, w) { print $1; exit }' "$maplog")
      [ -n "$mapped" ] && break
      sleep 0.02
    done
    [ -n "$mapped" ] || echo "desktop_bench: no MapNotify seen for $name's window $hex" >&2
    sleep 2  # idle
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop_bench: $name ended by itself: $(tail -n 1 "$work/stderr-$name")" >&2
      wait "$pid" 2>/dev/null || true
      return 0
    fi
    local pids=("$pid") queue=("$pid") p child rss=0 pss=0 webengine
    while [ ${#queue[@]} -gt 0 ]; do
      p=${queue[0]}
      queue=("${queue[@]:1}")
      for child in $(pgrep -P "$p" || true); do
        pids+=("$child")
        queue+=("$child")
      done
    done
    for p in "${pids[@]}"; do
      read -r r s < <(awk '/^Rss:/ { r = $2 } /^Pss:/ { s = $2 } END { print r + 0, s + 0 }' \
        "/proc/$p/smaps_rollup" 2>/dev/null || echo "0 0")
      rss=$((rss + r))
      pss=$((pss + s))
    done
    webengine=$(grep -c WebEngine "/proc/$pid/maps" 2>/dev/null || true)
    kill "${pids[@]}" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$name" = tallivo ]; then
      paint=$(sed -n 's/.*first paint done \([0-9.]*\) ms.*/\1/p' "$work/stderr-$name" | head -n 1)
    fi
    if [ "$counted" = 1 ] && [ -n "$mapped" ]; then
      printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" \
        "$(awk -v a="$t0" -v b="$mapped" 'BEGIN { printf "%.1f", (b - a) * 1000 }')" \
        "${paint:--}" "$rss" "$pss" "${#pids[@]}" "${webengine:-0}" >>"$work/startup.tsv"
    fi
    sleep 0.3
  }

  for name in "${programs[@]}"; do run_once "$name" 0; done
  for round in $(seq "$RUNS"); do
    for name in "${programs[@]}"; do run_once "$name" 1; done
    echo "desktop_bench: start-up round $round of $RUNS" >&2
  done

  # Keystrokes, in the same setting as Tallivo's start-ups.
  local home=$work/home-tallivo
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
    DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb TALLIVO_SITE=http://127.0.0.1:9 \
    "$build/bench/keystroke_probe" "$KEYSTROKES" >"$work/keystrokes.txt" 2>"$work/keystrokes.err" ||
    echo "desktop_bench: keystroke_probe failed: $(tail -n 1 "$work/keystrokes.err")" >&2
  kill "$watcher" 2>/dev/null || true
}

if [ "${1:-}" = --under-x ]; then
  measure_under_x "$2"
  exit 0
fi

# ---------------------------------------------------------------------------
# Benchmark-only packages.
missing=()
for p in speedcrunch gnome-calculator xdotool x11-utils xvfb xauth; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "desktop_bench: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }
fi

TALLIVO_BUILD_DIR=$build ./scripts/build.sh >&2
for f in src/ui/tallivo bench/desktop_floor bench/keystroke_probe bench/core_bench src/cli/tallivo-calc; do
  [ -x "$build/$f" ] || { echo "desktop_bench: $build/$f was not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)

# Installed sizes (KiB).
DESTDIR= cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
size_tallivo=$(du -sk "$work/prefix" | cut -f 1)
size_speedcrunch=$(dpkg-query -W -f='${Installed-Size}' speedcrunch)
size_gnome_calculator=$(dpkg-query -W -f='${Installed-Size}' gnome-calculator)

echo "desktop_bench: $RUNS start-ups of each program, then $KEYSTROKES keystrokes per page" >&2
xvfb-run -a -s "-screen 0 1000x600x24" "$root/bench/desktop_bench.sh" --under-x "$work"

# The core's figures: CPU time per call, median of five repetitions.
"$build/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/core.csv"
batch_line=""
if [ -x bench/batch_bench.sh ] && [ "$BATCH_ROWS" -gt 0 ]; then
  batch_line=$(bench/batch_bench.sh "$build/src/cli/tallivo-calc" "$BATCH_ROWS" 2>/dev/null | grep '^time ' || true)
fi
load_after=$(cut -d ' ' -f 1-3 /proc/loadavg)

# ---------------------------------------------------------------------------
# The table.
qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | cut -d + -f 1)
machine="$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), \
$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), Debian $(cat /etc/debian_version), \
Linux $(uname -r), Qt $qt_version"
WORK=$work MACHINE=$machine LOAD_BEFORE=$load_before LOAD_AFTER=$load_after RUNS=$RUNS \
  KEYSTROKES=$KEYSTROKES BATCH_LINE=$batch_line BATCH_ROWS=$BATCH_ROWS \
  SIZE_TALLIVO=$size_tallivo SIZE_SPEEDCRUNCH=$size_speedcrunch \
  SIZE_GNOME_CALCULATOR=$size_gnome_calculator \
  SPEEDCRUNCH_VERSION=$(dpkg-query -W -f='${Version}' speedcrunch) \
  GNOME_CALCULATOR_VERSION=$(dpkg-query -W -f='${Version}' gnome-calculator) \
  python3 - <<'PYTHON'
import csv, datetime, os, statistics

work = os.environ["WORK"]
names = ["tallivo", "speedcrunch", "gnome-calculator"]
rows = {n: [] for n in names + ["floor"]}
with open(f"{work}/startup.tsv") as f:
    for line in f:
        name, shown, paint, rss, pss, procs, webengine = line.rstrip("\n").split("\t")
        rows[name].append(dict(shown=float(shown), paint=None if paint == "-" else float(paint),
                               rss=int(rss) / 1024, pss=int(pss) / 1024, procs=int(procs),
                               webengine=int(webengine)))

def values(name, key):
    return [r[key] for r in rows[name] if r[key] is not None]

def median(name, key):
    v = values(name, key)
    return statistics.median(v) if v else None

def spread(name, key, fmt="{:.0f}"):
    v = values(name, key)
    if not v:
        return "n/a"
    return f"{fmt.format(statistics.median(v))} ({fmt.format(min(v))}–{fmt.format(max(v))})"

def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "–"

table = []
def row(figure, tallivo, speedcrunch, gnome, ratios=("–", "–"), target=""):
    table.append([figure, tallivo, speedcrunch, gnome, ratios[0], ratios[1], target])

def versus_lighter(key, label, fmt):
    t, s, g = (median(n, key) for n in names)
    lighter = min(x for x in (s, g) if x is not None) if (s or g) else None
    verdict = ""
    if t is not None and lighter:
        verdict = f"≤ 1.0 × lighter peer ({fmt.format(lighter)}): {'met' if t <= lighter else 'MISSED'} ({t / lighter:.2f} ×)"
    return (ratio(t, s), ratio(t, g)), verdict

r, v = versus_lighter("shown", "ms", "{:.0f} ms")
row(f"start-up: launch → window shown, ms, median (min–max), n={os.environ['RUNS']}",
    spread("tallivo", "shown"), spread("speedcrunch", "shown"), spread("gnome-calculator", "shown"), r, v)
row("start-up: process start → first paint flushed (Tallivo's probe), ms",
    spread("tallivo", "paint"), "n/a ¹", "n/a ¹")
r, v = versus_lighter("rss", "MiB", "{:.1f} MiB")
row("idle memory: RSS, MiB, median (min–max), all processes",
    spread("tallivo", "rss", "{:.1f}"), spread("speedcrunch", "rss", "{:.1f}"),
    spread("gnome-calculator", "rss", "{:.1f}"), r, v)
r, v = versus_lighter("pss", "MiB", "{:.1f} MiB")
row("idle memory: PSS, MiB, median (min–max), all processes",
    spread("tallivo", "pss", "{:.1f}"), spread("speedcrunch", "pss", "{:.1f}"),
    spread("gnome-calculator", "pss", "{:.1f}"), r, v)
# The floor: a bare Qt Widgets window; the aim is Tallivo within 1.3 × of it.
for key, label, fmt in (("shown", "start-up, launch → window shown, ms", "{:.0f}"),
                        ("rss", "idle memory RSS, MiB", "{:.1f}"),
                        ("pss", "idle memory PSS, MiB", "{:.1f}")):
    t, fl = median("tallivo", key), median("floor", key)
    row(f"floor (bare Qt Widgets window, one label): {label}", spread("floor", key, fmt), "–", "–")
    verdict = f"≤ 1.3 × floor (aim): {'met' if t is not None and fl and t <= 1.3 * fl else 'not yet'}"
    row(f"Tallivo ÷ floor: {label}", ratio(t, fl), "–", "–", target=verdict)
row("processes at idle", *(f"{median(n, 'procs'):.0f}" if median(n, "procs") else "n/a" for n in names))
webengine = median("tallivo", "webengine")
row("QtWebEngine library mappings at idle (Tallivo)", f"{webengine:.0f}" if webengine is not None else "n/a",
    "–", "–", target=f"0: {'met' if webengine == 0 else 'MISSED'}")
sizes = [int(os.environ[k]) / 1024 for k in ("SIZE_TALLIVO", "SIZE_SPEEDCRUNCH", "SIZE_GNOME_CALCULATOR")]
row("installed size, MiB ²", *(f"{s:.1f}" for s in sizes), (ratio(sizes[0], sizes[1]), ratio(sizes[0], sizes[2])))

titles = {"fees": "受理费", "delay": "迟延利息 (33 periods)", "damages": "违约金, benchmark rate (33 periods)"}
keystrokes = {}
with open(f"{work}/keystrokes.txt") as f:
    for line in f:
        parts = line.split()
        if parts and parts[0] == "keystroke":
            keystrokes[parts[1]] = dict(p.split("=", 1) for p in parts[2:])
for key, title in titles.items():
    k = keystrokes.get(key)
    if not k:
        row(f"keystroke latency {title}", "failed", "n/a ³", "n/a ³")
        continue
    med, p99 = float(k["median_ms"]), float(k["p99_ms"])
    ok = med < 2 and p99 < 8 and k["lost"] == "0"
    row(f"keystroke latency {title}: median / p99 (max), ms, n={k['n']}",
        f"{med:.2f} / {p99:.2f} ({float(k['max_ms']):.1f})", "n/a ³", "n/a ³",
        target=f"median < 2, p99 < 8: {'met' if ok else 'MISSED'}")

with open(f"{work}/core.csv") as f:
    lines = f.read().splitlines()
start = next((i for i, l in enumerate(lines) if l.startswith("name,")), None)
if start is not None:
    for rec in csv.DictReader(lines[start:]):
        if rec["name"].endswith("_median"):
            cpu = float(rec["cpu_time"])
            unit = rec["time_unit"]
            micro = cpu / 1000 if unit == "ns" else cpu * 1000 if unit == "ms" else cpu
            row(f"core: {rec['name'][:-len('_median')]}, CPU µs per call (median of 5)",
                f"{micro:.2f}", "–", "–")
batch = os.environ.get("BATCH_LINE", "")
if batch:
    row(f"core: tallivo-calc batch, {int(os.environ['BATCH_ROWS']):,} rows", batch.replace("time ", ""), "–", "–")

print(f"Tallivo beside SpeedCrunch {os.environ['SPEEDCRUNCH_VERSION']} and GNOME Calculator "
      f"{os.environ['GNOME_CALCULATOR_VERSION']}, taken {datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} on "
      f"{os.environ['MACHINE']}; load average {os.environ['LOAD_BEFORE']} before, {os.environ['LOAD_AFTER']} after.")
print()
header = ["figure", "Tallivo", "SpeedCrunch", "GNOME Calculator", "Tallivo ÷ SpeedCrunch",
          "Tallivo ÷ GNOME Calculator", "target"]
print("| " + " | ".join(header) + " |")
print("|" + "|".join("---" for _ in header) + "|")
for r in table:
    print("| " + " | ".join(r) + " |")
print()
print("¹ A peer's paint cannot be seen from outside; its start-up is the time until its window is shown.")
print("² Tallivo: `cmake --install --strip` of the build (the window, tallivo-calc, icons, menu entry); "
      "peers: the package's Installed-Size.")
print("³ Not comparable from outside: a peer's keystroke would be timed through the X server and a "
      "screen grab, Tallivo's inside the process.")
print("Each program under one Xvfb (xcb, no window manager, no session bus); the lighter peer is the one "
      "with the lower median of that figure. Tallivo's update run goes to an unreachable site.")
PYTHON
