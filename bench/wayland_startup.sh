#!/usr/bin/env bash
# Start-up under Wayland: the program in BUNDLE against an empty Qt 6 window
# (EMPTY, the empty_qt_window target), both native Wayland clients of one
# weston on its headless back-end. Time from launch to the first frame the
# window hands the compositor (its first buffer committed, as libwayland's
# own WAYLAND_DEBUG trace shows it), and resident memory half a second later.
# Alternating runs after a warm-up each, so that the machine's noise falls on
# both; the ratio is the figure that holds.
#   wayland_startup.sh BUNDLE EMPTY [RUNS]
set -euo pipefail
bundle=$(cd "${1:?usage: wayland_startup.sh BUNDLE EMPTY [RUNS]}" && pwd)
empty=$(realpath "${2:?usage: wayland_startup.sh BUNDLE EMPTY [RUNS]}")
runs=${3:-15}
work=$(mktemp -d)
weston_pid=
cleanup() { [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket=pigmora-bench \
  --idle-time=0 --no-config --log="$work/weston.log" 2>/dev/null &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pigmora-bench" ] && break; sleep 0.05; done
export WAYLAND_DISPLAY=pigmora-bench QT_QPA_PLATFORM=wayland
unset DISPLAY

cp -a "$bundle" "$work/bundle"
[ -f "$work/bundle/pigmora.DAT" ] || printf '[Application]\r\nName=Pigmora\r\n[Susie]\r\nSPIFile=\r\n' >"$work/bundle/pigmora.DAT"

/usr/bin/python3 - "$work/bundle" "$empty" "$runs" <<'PY'
import os, re, statistics, subprocess, sys, time
bundle, empty, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
first_buffer = re.compile(r"wl_surface@(\d+)\.attach\(wl_buffer@")

def run(argv, cwd):
    env = dict(os.environ, WAYLAND_DEBUG="client")
    start = time.monotonic()
    p = subprocess.Popen(argv, cwd=cwd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    surface = None
    for line in p.stderr:
        m = first_buffer.search(line)
        if m and surface is None:
            surface = m.group(1)
        elif surface and f"wl_surface@{surface}.commit()" in line:
            ms = (time.monotonic() - start) * 1000
            break
    else:
        raise SystemExit(f"{argv[0]} showed no frame")
    time.sleep(0.5)
    rss = int(re.search(r"VmRSS:\s+(\d+)", open(f"/proc/{p.pid}/status").read()).group(1))
    p.kill(); p.communicate()
    return ms, rss

programs = {"empty Qt window": ([empty], None), "pigmora": (["./pigmora.bin"], bundle)}
for argv, cwd in programs.values():
    run(argv, cwd)  # warm-up: files in the page cache, fonts cached
got = {name: [] for name in programs}
for _ in range(runs):
    for name, (argv, cwd) in programs.items():
        got[name].append(run(argv, cwd))
for name, values in got.items():
    print(f"{name}: first frame {statistics.median(v[0] for v in values):.1f} ms, "
          f"resident {statistics.median(v[1] for v in values) / 1024:.1f} MB (median of {runs})")
ratios = [p[0] / e[0] for e, p in zip(got["empty Qt window"], got["pigmora"])]
print(f"start-up ratio under Wayland {statistics.median(ratios):.2f} (pigmora / empty Qt window, median of {runs} pairs)")
PY
