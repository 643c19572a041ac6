#!/usr/bin/env python3
"""The moments a venue operator cares about, as pictures of the real display: under Xvfb,
scoreboard-feeder (loopback) plays a ranking and then its next volley once, and then stops, as a
scoring server that goes away would. Frames are read from Xvfb's frame buffer and written as PNG:

    results.png  the first ranking, shown and scrolling
    changes.png  just after the next volley landed
    later.png    some seconds after that
    offline.png  a few seconds after the feeder stopped

    tools/soak/moments.py BUILD A.json B.json [--out DIR] [--interval 6000] [--later 12]
                          [--setting key=value ...] [--size 1280x720]

Settings given with --setting go to a fresh settings store. Binds the hello port 5433 like a real
display: run it alone.
"""
import argparse
import os
import signal
import subprocess
import tempfile
import time

from framebuffer import read_xwd, write_png


def grab(screen, png):
    """Xvfb's frame buffer to an RGB PNG."""
    width, height, bytes_per_line, data = read_xwd(screen)
    rows = []
    for y in range(height):
        line = data[y * bytes_per_line:y * bytes_per_line + 4 * width]
        row = bytearray(3 * width)
        row[0::3] = line[2::4]
        row[1::3] = line[1::4]
        row[2::3] = line[0::4]
        rows.append(row)
    write_png(png, rows, width, colour=True)


def wait_for(path, text, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        with open(path, errors="replace") as log:
            if text in log.read():
                return True
        time.sleep(0.05)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--out", default="moments")
    parser.add_argument("--interval", type=int, default=6000)
    parser.add_argument("--later", type=float, default=12)
    parser.add_argument("--setting", action="append", default=[])
    parser.add_argument("--size", default="1280x720")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    work = tempfile.mkdtemp(prefix="moments-")
    fb = os.path.join(work, "fb")
    os.makedirs(fb)
    display = ":%d" % (80 + os.getpid() % 9)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", args.size + "x24", "-nolisten", "tcp", "-fbdir", fb],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    store = os.path.join(env["XDG_CONFIG_HOME"], "Unknown Organization")
    os.makedirs(store)
    with open(os.path.join(store, "scoreboard.conf"), "w") as conf:
        conf.write("[General]\n" + "".join(setting + "\n" for setting in args.setting))
    docs = os.path.join(work, "docs")
    os.makedirs(docs)
    for name, source in (("1.json", args.a), ("2.json", args.b)):
        os.symlink(os.path.abspath(source), os.path.join(docs, name))
    log_path = os.path.join(work, "display.log")
    log = open(log_path, "w")
    shown = subprocess.Popen([os.path.join(args.build, "scoreboard")], env=env, stdout=log, stderr=subprocess.STDOUT)
    feeder = subprocess.Popen([os.path.join(args.build, "tools", "feeder", "scoreboard-feeder"), "--port", "5078",
                               "--hello-interval", "500", "--interval", str(args.interval), "--once", docs],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    screen = os.path.join(fb, "Xvfb_screen0")
    try:
        if not wait_for(log_path, "Connected to VOLARC", 20):
            raise SystemExit("the display never connected; log in " + log_path)
        connected = time.monotonic()
        time.sleep(args.interval / 2000)
        grab(screen, os.path.join(args.out, "results.png"))
        time.sleep(max(0, connected + args.interval / 1000 + 0.6 - time.monotonic()))
        grab(screen, os.path.join(args.out, "changes.png"))
        time.sleep(args.later)
        grab(screen, os.path.join(args.out, "later.png"))
        feeder.send_signal(signal.SIGTERM)
        feeder.wait(10)
        wait_for(log_path, "Disconnected from VOLARC", 10)
        time.sleep(3)
        grab(screen, os.path.join(args.out, "offline.png"))
    finally:
        if feeder.poll() is None:
            feeder.send_signal(signal.SIGTERM)
            feeder.wait(10)
        shown.send_signal(signal.SIGTERM)
        shown.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
    print("pictures in %s; display log %s" % (args.out, log_path))


if __name__ == "__main__":
    main()
