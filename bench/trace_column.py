#!/usr/bin/env python3
"""What the eye sees when documents land: the real display under Xvfb, fed a ranking and its next
volley in turn by scoreboard-feeder (loopback), with one pixel column of the screen traced every
few milliseconds from Xvfb's frame buffer. Writes the trace as a PNG (time left to right, the
column top to bottom: a smooth scroll draws straight slanted stripes, a jerk breaks them) and
prints, per sample, how far the content moved, with the moves backwards and the pauses counted.

    bench/trace_column.py BUILD A.json B.json [--seconds 14] [--interval 3000] [--png trace.png]

Binds the hello port 5433 like a real display: run it alone.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "soak"))
from framebuffer import read_xwd, write_png  # noqa: E402

WIDTH, HEIGHT = 1280, 720


def column(path, x):
    _, height, bytes_per_line, data = read_xwd(path)
    # Keep the green channel as the grey level.
    return [data[y * bytes_per_line + 4 * x + 1] for y in range(height)]


def shift(previous, current, band=(120, 600)):
    """The upward move (pixels) that best maps the previous column onto the current one."""
    best, best_cost = 0, None
    for s in range(-8, 41):
        cost = sum(abs(previous[y + s] - current[y]) for y in range(band[0], band[1], 2))
        if best_cost is None or cost < best_cost:
            best, best_cost = s, cost
    return best, best_cost


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--seconds", type=float, default=14)
    parser.add_argument("--interval", type=int, default=3000)
    parser.add_argument("--x", type=int, default=200)
    parser.add_argument("--png", default="trace.png")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="trace-")
    fb = os.path.join(work, "fb")
    os.makedirs(fb)
    display = ":%d" % (90 + os.getpid() % 9)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp",
                             "-fbdir", fb], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    docs = os.path.join(work, "docs")
    os.makedirs(docs)
    for name, source in (("1.json", args.a), ("2.json", args.b)):
        os.symlink(os.path.abspath(source), os.path.join(docs, name))
    log = open(os.path.join(work, "display.log"), "w")
    shown = subprocess.Popen([os.path.join(args.build, "scoreboard")], env=env, stdout=log, stderr=subprocess.STDOUT)
    feeder = subprocess.Popen([os.path.join(args.build, "tools", "feeder", "scoreboard-feeder"), "--port", "5077",
                               "--hello-interval", "500", "--interval", str(args.interval), docs],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(4)  # connected, first document shown, scrolling
        screen = os.path.join(fb, "Xvfb_screen0")
        samples, times = [], []
        start = time.monotonic()
        while time.monotonic() - start < args.seconds:
            samples.append(column(screen, args.x))
            times.append(time.monotonic() - start)
            time.sleep(0.012)
    finally:
        feeder.send_signal(signal.SIGTERM)
        shown.send_signal(signal.SIGTERM)
        shown.wait(10)
        feeder.wait(10)
        xvfb.terminate()
        xvfb.wait(10)

    rows = [[samples[t][y] for t in range(len(samples))] for y in range(HEIGHT)]
    write_png(args.png, rows, len(samples))
    backwards = pauses = 0
    still = 0
    for i in range(1, len(samples)):
        moved, cost = shift(samples[i - 1], samples[i])
        if moved < 0:
            backwards += 1
            print("t=%.3f s: moved back %d px" % (times[i], -moved))
        still = still + 1 if moved == 0 else 0
        if still == 8:  # about 100 ms without a move
            pauses += 1
            print("t=%.3f s: no move for 8 samples" % times[i])
    documents = sum(1 for line in open(os.path.join(work, "display.log")) if "# rows:" in line)
    print("samples %d over %.1f s, '# rows:' lines %d, moves back %d, pauses over ~100 ms %d, trace %s"
          % (len(samples), times[-1], documents, backwards, pauses, args.png))


if __name__ == "__main__":
    main()
