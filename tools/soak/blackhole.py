#!/usr/bin/env python3
"""A peer that announces a black hole must not keep the real display from its server, nor from a
quick exit. On loopback only: a listening socket whose accept queue is full drops every connection
request, and hello datagrams naming it go to the display ten times a second throughout. The real
scoring server (scoreboard-feeder) starts a moment later; the display must connect to it within
10 s of its first hello and show its document, then quit within 5 s of SIGTERM.

    tools/soak/blackhole.py BUILD [--hellos-per-second 10]

Binds the hello port 5433 through the display: run it alone. Prints "N passed, N failed".
"""
import argparse
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

LOOPBACK = "127.0.0.1"


def black_hole():
    """A listening socket whose accept queue is full: the kernel drops further connection requests."""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind((LOOPBACK, 0))
    server.listen(0)
    fillers = []
    for _ in range(4):
        client = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        client.setblocking(False)
        try:
            client.connect((LOOPBACK, server.getsockname()[1]))
        except BlockingIOError:
            pass
        fillers.append(client)
    time.sleep(0.5)
    return server, fillers


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--hellos-per-second", type=float, default=10)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="blackhole-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software",
               XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    hole, fillers = black_hole()
    hole_port = hole.getsockname()[1]

    lines = []
    events = {}
    display = subprocess.Popen([os.path.join(args.build, "scoreboard")], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)

    def read():
        for raw in display.stdout:
            line = raw.decode("utf-8", "replace")
            lines.append(line)
            for key in ("Hello listener started", "Connected to VOLARC", "# rows: 4 "):
                if key in line and key not in events:
                    events[key] = time.monotonic()

    threading.Thread(target=read, daemon=True).start()
    stop = threading.Event()

    def announce():
        sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        while not stop.is_set():
            sender.sendto(("VOLARC,1,hello,%s,0,%d" % (LOOPBACK, hole_port)).encode(), (LOOPBACK, 5433))
            stop.wait(1.0 / args.hellos_per_second)

    results = []

    def check(name, ok, detail):
        results.append(ok)
        print("%s: %s (%s)" % ("PASS" if ok else "FAIL", name, detail))

    deadline = time.monotonic() + 15
    while "Hello listener started" not in events and time.monotonic() < deadline:
        time.sleep(0.05)
    threading.Thread(target=announce, daemon=True).start()
    time.sleep(3)  # the display is now busy with the black hole

    docs = os.path.join(work, "docs")
    os.makedirs(docs)
    with open(os.path.join(docs, "positions.json"), "w") as out:
        out.write('{"dataType": "position", "title": "DEPART 1", "archerList": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}')
    feeder_started = time.monotonic()
    feeder = subprocess.Popen([os.path.join(args.build, "tools", "feeder", "scoreboard-feeder"), "--port", "5078",
                               "--hello-interval", "1000", "--interval", "1000", docs],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = feeder_started + 12
    while "# rows: 4 " not in events and time.monotonic() < deadline:
        time.sleep(0.05)
    shown = events.get("# rows: 4 ")
    check("the real server's document is shown within 10 s of its first hello",
          shown is not None and shown - feeder_started <= 10,
          "%.1f s" % (shown - feeder_started) if shown else "not shown within 12 s")

    quit_started = time.monotonic()
    display.send_signal(signal.SIGTERM)
    try:
        status = display.wait(10)
    except subprocess.TimeoutExpired:
        display.kill()
        status = None
    took = time.monotonic() - quit_started
    check("quits within 5 s of SIGTERM with status 0", status == 0 and took <= 5,
          "status %s after %.2f s" % (status, took))
    failures = sum(1 for line in lines if "Cannot connect to VOLARC" in line)
    check("failed attempts are reported a few times, not once per hello", failures <= 3,
          "%d 'Cannot connect' lines for %.0f hellos" % (failures, args.hellos_per_second * (took + shown - feeder_started + 3 if shown else 15)))

    stop.set()
    feeder.terminate()
    feeder.wait(10)
    hole.close()
    for filler in fillers:
        filler.close()
    passed = sum(results)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
