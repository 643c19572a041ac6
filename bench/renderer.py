#!/usr/bin/env python3
"""Qt Quick's software renderer against OpenGL drawn by Mesa's CPU rasteriser (llvmpipe).

    renderer.py <build-folder> [runs] [seconds]

Runs bench_renderer with each backend in turn (software, opengl, software, ...), each under a
fresh xvfb-run with Mesa, `runs` times each (default 5) for `seconds` of scrolling (default 20),
then the start-up probe `runs` times. Prints every RESULT line, then one summary line per backend
with the median and the range of the process's CPU seconds per second, frames per second and
peak resident memory (VmHWM).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile


def run(binary, args):
    with tempfile.TemporaryDirectory(prefix="scoreboard-renderer-") as home:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_RUNTIME_DIR=home)
        for name in ("QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", binary] + args, env=env,
                             capture_output=True, text=True, timeout=300).stdout
    for line in out.splitlines():
        if line.startswith("RESULT"):
            print(line, flush=True)
            return dict(re.findall(r"(\w+)=(\"[^\"]*\"|\S+)", line))
    raise SystemExit(f"no RESULT from {binary} {' '.join(args)}:\n{out}")


def summary(label, values, unit):
    return f"{label} median={statistics.median(values):.3f}{unit} range={min(values):.3f}-{max(values):.3f}{unit}"


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = sys.argv[3] if len(sys.argv) > 3 else "20"
    binary = os.path.join(build, "bench", "bench_renderer")
    results = {"software": [], "opengl": []}
    for _ in range(runs):
        for backend in results:
            results[backend].append(run(binary, [backend, seconds]))
    probes = [float(run(binary, ["probe"])["ms"]) for _ in range(runs)]

    for backend, rows in results.items():
        cpu = [float(r["cpu_per_s"]) for r in rows]
        fps = [float(r["frames_per_s"]) for r in rows]
        hwm = [int(r["VmHWM"].rstrip("kB")) / 1024 for r in rows]
        print(f"SUMMARY backend={backend} runs={len(rows)} " + " ".join(
            [summary("cpu_per_s", cpu, ""), summary("frames_per_s", fps, ""), summary("peak_rss", hwm, "MiB")]))
    print("SUMMARY probe " + summary("ms", probes, ""))


if __name__ == "__main__":
    main()
