#!/usr/bin/env python3
"""Prints the table of bench/run from the results in the folder given (JSON of the Google
Benchmark programs, RESULT lines of the view and start-up runs)."""
import json
import os
import re
import sys

out = sys.argv[1]
SIZES = (200, 2000, 10000)
BLOCKS = (1024, 4096, 16384, 65536)


def load(name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    # The median of the repetitions, in CPU time: the machine may be shared, and a process that is
    # not running is not what is measured.
    return {b["run_name"]: b for b in data["benchmarks"] if b.get("aggregate_name") == "median"}


def results(name):
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return []
    found = []
    with open(path) as f:
        for line in f:
            if line.startswith("RESULT"):
                found.append(dict(re.findall(r"(\w+)=(\S+)", line)))
    return found


def mbs(b):
    return b["bytes_per_second"] / 1e6 if b else float("nan")


def msec(b):
    if not b:
        return float("nan")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


framing = load("framing.json")
rows = load("rows.json")

print("| Figure | 200 archers | 2,000 archers | 10,000 archers | Target |")
print("|---|---|---|---|---|")

sizes = {}
for n in SIZES:
    p = os.path.join(out, f"ranking-{n}.json")
    sizes[n] = os.path.getsize(p) if os.path.exists(p) else 0
print("| Document size | " + " | ".join(f"{sizes[n] / 1024:.0f} KiB" for n in SIZES) + " | |")

for block in BLOCKS:
    cells = []
    for n in SIZES:
        f = framing.get(f"BM_Framer/{n}/{block}")
        m = framing.get(f"BM_Memchr/{n}/{block}")
        cells.append(f"{mbs(f):.0f} MB/s (memchr {mbs(m):.0f})")
    print(f"| 1. Framer, {block // 1024} KiB blocks | " + " | ".join(cells) + " | ≥ 1000 MB/s |")
cells = []
for n in SIZES:
    p = framing.get(f"BM_ParseFramed/{n}")
    worst = min(mbs(framing.get(f"BM_Framer/{n}/{b}")) for b in BLOCKS)
    cells.append(f"{mbs(p):.0f} MB/s; framing = {100 * mbs(p) / worst:.1f} % of parse")
print("| 1. fromJson of the framed bytes; framing cost (slowest block) vs parse | " + " | ".join(cells) + " | ≤ 5 % |")
cells = []
for n in SIZES:
    k = framing.get(f"BM_RepeatedKeyFilter/{n}")
    cells.append(f"{mbs(k):.0f} MB/s ({msec(k):.3f} ms)" if k else "n/a")
print("| 1. Repeated-key scan of the framed bytes | " + " | ".join(cells) + " | |")

for label, key in (("2. Parse alone", "BM_Parse"), ("2. Bytes to rows (repeated-key scan + parse + processJsonDocument)", "BM_BytesToRows"),
                   ("2. processJsonDocument alone", "BM_RowsOnly"),
                   ("2. Bytes to rows, logging through the real handler", "BM_BytesToRowsLogged")):
    cells = []
    for n in SIZES:
        b = rows.get(f"{key}/{n}")
        cells.append(f"{msec(b):.2f} ms ({b['ns_per_archer']:.0f} ns/archer)" if b else "n/a")
    print(f"| {label} | " + " | ".join(cells) + " | linear |")
cells = []
for n in SIZES:
    p, r = rows.get(f"BM_Parse/{n}"), rows.get(f"BM_BytesToRows/{n}")
    cells.append(f"{msec(r) / msec(p):.2f} ×" if p and r else "n/a")
print("| 2. Bytes to rows / parse alone | " + " | ".join(cells) + " | ≤ 1.5 × (2,000) |")
line = rows.get("BM_LogLine")
if line:
    print(f"| 2. One log line through the display's handler | {line['cpu_time']:.2f} {line['time_unit']} | | | |")

swap = {int(r["doc"]): r for r in results("views.txt") if r.get("kind") == "swap"}
mem = {int(r["doc"]): r for r in results("views.txt") if r.get("kind") == "memory"}
print("| 3. Longest frame within 1 s of a document's arrival, scrolling (replacing same-size rows) | "
      + " | ".join(f"{swap[n]['longest_frame_ms']} ms" if n in swap else "n/a" for n in SIZES) + " | ≤ 50 ms (2,000) |")
print("| 3. Longest frame at the first arrival (replacing the demonstration rows) | "
      + " | ".join(f"{swap[n]['first_arrival_longest_ms']} ms" if n in swap else "n/a" for n in SIZES) + " | |")
print("| 3. Median frame while scrolling | "
      + " | ".join(f"{swap[n]['median_frame_ms']} ms" if n in swap else "n/a" for n in SIZES) + " | ≤ 17 ms |")
print("| 5. Peak resident memory (VmHWM), 60 s scrolling | "
      + " | ".join(f"{int(mem[n]['VmHWM']) / 1024:.0f} MB" if n in mem else "n/a" for n in SIZES) + " | ≤ 120 MB (2,000) |")

start = results("startup.txt")
cold = [r for r in start if r.get("kind") == "startup-harness" and r.get("run") == "0"]
summary = [r for r in start if r.get("kind") == "startup-summary"]
real = [r for r in start if r.get("kind") == "startup-real"]
if cold and summary:
    print(f"| 4. Start-up to first frame with the demonstration rows (objects of main + main view) | "
          f"empty QML cache {cold[0].get('frame_1', 'n/a')} ms; warm cache median {summary[0]['warm_median_ms']} ms, "
          f"max {summary[0]['warm_max_ms']} ms | | | ≤ 500 ms |")
    phases = ", ".join(f"{k} {cold[0][k]}" for k in ("phase_application", "phase_objects", "phase_loaded", "frame_0", "frame_1")
                       if k in cold[0])
    print(f"| 4. Phases of the empty-cache start (ms from process start) | {phases} | | | |")
if real:
    print("| 4. Real `scoreboard`: \"setScrollAreaHeight=\" logged (list exists) | "
          + "; ".join(f"{r['cache']} {r['list_ms']} ms" for r in real) + " | | | |")
