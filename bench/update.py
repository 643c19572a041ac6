#!/usr/bin/env python3
"""A ranking and its next volley land in turn while the list scrolls (bench_views update): the
frames around each arrival against the ordinary ones, for one build or two side by side.

    bench/update.py BUILD [OTHER_BUILD] [--runs N] [--sizes 200,2000,10000]

Each BUILD holds bench/bench_views. With two builds the runs alternate A B A B, so that a change in
the machine's load falls on both. Prints, per build and size, the median and range over the runs
of each figure. Needs xvfb-run and Mesa; the documents are made with BUILD's samplegen.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

FIGURES = [
    ("median_worst_frame_ms", "longest frame within 1 s of a document, median of the arrivals (ms)"),
    ("median_worst_cpu_ms", "most CPU in one frame within 1 s of a document, median of the arrivals (ms)"),
    ("worst_frame_cpu_ms", "most CPU in one frame within 1 s of any arrival (ms)"),
    ("process_ms", "processJsonDocument with the views attached, median (ms)"),
    ("ordinary_cpu_median_ms", "ordinary frame CPU, median (ms)"),
    ("ordinary_cpu_p99_ms", "ordinary frame CPU, 99th percentile (ms)"),
    ("VmHWM", "peak resident memory (kB)"),
]


def documents(build, size, folder):
    generator = os.path.join(build, "tools", "samplegen", "scoreboard-samplegen")
    paths = []
    for volley in (5, 6):
        path = os.path.join(folder, "ranking-%d-v%d.json" % (size, volley))
        if not os.path.exists(path):
            subprocess.run([generator, "--archers", str(size), "--categories", "8", "--teams", "2",
                            "--volley-index", str(volley), "--output", path], check=True)
        paths.append(path)
    return paths


def run(build, docs):
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24",
               os.path.join(build, "bench", "bench_views"), "update", docs[0], docs[1], "10", "2000"]
    output = subprocess.run(command, capture_output=True, text=True).stdout
    line = next((l for l in output.splitlines() if l.startswith("RESULT")), None)
    if line is None:
        return None
    return {key: float(value) for key, value in re.findall(r"(\w+)=([\d.]+)", line)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="200,2000,10000")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    folder = tempfile.mkdtemp(prefix="bench-update-")
    results = {(b, s): [] for b in args.builds for s in sizes}
    for _ in range(args.runs):
        for size in sizes:
            docs = documents(args.builds[0], size, folder)
            for build in args.builds:
                result = run(build, docs)
                if result:
                    results[(build, size)].append(result)
                    print("%s %d: %s" % (build, size, result), file=sys.stderr)
    for size in sizes:
        print("\n%d archers, %d runs each" % (size, args.runs))
        for key, label in FIGURES:
            cells = []
            for build in args.builds:
                values = [r[key] for r in results[(build, size)] if key in r]
                cells.append("%.1f (%.1f–%.1f)" % (statistics.median(values), min(values), max(values))
                             if values else "-")
            print("  %-80s %s" % (label, "   ".join(cells)))


if __name__ == "__main__":
    main()
