#!/usr/bin/env python3
"""Start-up of the display: from process start to the first frame presented.

    startup.py <build-folder> [runs]

1. bench_views startup: the objects of main and the main view, which prints the CLOCK_MONOTONIC
   time of its phases and of its first frame swaps; the time from the moment this script started
   the process to the second swap (the first one can come before anything is drawn) is the start-up.
2. The real `scoreboard` binary: the time until it logs "setScrollAreaHeight=" (the list exists).

The first run of each starts with an empty QML disk cache (a first boot), the next ones with the
cache that the first run left (a restart after a power cut). Run it under xvfb-run.
Prints RESULT lines.
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def harness_once(binary, home):
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home)
    start = time.monotonic_ns()
    out = subprocess.run([binary, "startup"], env=env, capture_output=True, text=True, timeout=60).stdout
    marks = {}
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0] in ("PHASE", "FRAME"):
            marks[f"{parts[0].lower()}_{parts[1]}"] = (int(parts[2]) - start) / 1e6
    return marks


def real_once(binary, home):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=home)
    start = time.monotonic_ns()
    proc = subprocess.Popen([binary], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    ready = None
    try:
        for raw in proc.stdout:
            if b"setScrollAreaHeight=" in raw:
                ready = (time.monotonic_ns() - start) / 1e6
                break
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
    return ready


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    with tempfile.TemporaryDirectory(prefix="scoreboard-startup-") as home:
        firsts = []
        for i in range(runs):
            m = harness_once(os.path.join(build, "bench", "bench_views"), home)
            kind = "cold" if i == 0 else "warm"
            print(f"RESULT kind=startup-harness run={i} cache={kind} "
                  + " ".join(f"{k}={v:.0f}" for k, v in sorted(m.items(), key=lambda kv: kv[1])), flush=True)
            if i > 0 and "frame_1" in m:
                firsts.append(m["frame_1"])
        if firsts:
            print(f"RESULT kind=startup-summary warm_median_ms={statistics.median(firsts):.0f} "
                  f"warm_max_ms={max(firsts):.0f}", flush=True)
    with tempfile.TemporaryDirectory(prefix="scoreboard-startup-") as home:
        for i in range(min(runs, 3)):
            ready = real_once(os.path.join(build, "scoreboard"), home)
            print(f"RESULT kind=startup-real run={i} cache={'cold' if i == 0 else 'warm'} list_ms={ready:.0f}",
                  flush=True)


if __name__ == "__main__":
    main()
