#!/usr/bin/env python3
"""Soak and hostile-peer run of the real display, on loopback only.

Phases (all by default, or those named with --phase):
  documents  the feeder plays every kind and size of document (samples, generated rankings, the
             model tests' cases), some broken, as fast as the display takes them, dropping the
             connection now and then; the display's resident memory at rest after 10 % of the
             documents is compared with that at rest at the end (the same document on screen each
             time), and its last "# rows:" line with the last good document; then a long document
             must scroll (with --xvfb, the list's pixels are seen to move in the X server's frame
             buffer).
             Each memory sample also splits the resident memory by kind of mapping (main malloc
             heap, thread arenas, other anonymous, file-backed) to tell allocator slack from growth.
  hostile    a server that sends one byte a second, one that sends nothing, one that sends a
             100 MiB unterminated document, a flood of garbage hello datagrams, and a server that
             repeats a key holding a large array in every document; after each one
             the display must still take a normal document from the feeder at once.
It prints one line per check and "N passed, N failed" at the end; the exit status is 0 when all
passed. The display binds the real hello ports 5433/5434: run one at a time.
"""

import argparse
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOOPBACK = "127.0.0.1"
HELLO_PORT = 5433
ROWS_LINE = re.compile(r"# rows: (\d+) ")
SMAPS_HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")
# glibc reserves each heap of a thread arena as one block of this size, aligned to it (64-bit).
ARENA_HEAP_SIZE = 64 * 1024 * 1024


def log(text):
    print(time.strftime("%H:%M:%S"), text, flush=True)


def free_port():
    with socket.socket() as probe:
        probe.bind((LOOPBACK, 0))
        return probe.getsockname()[1]


def list_band(folder):
    """The middle third of the X screen, where the list scrolls, from the XWD file Xvfb keeps in
    folder; None when there is none."""
    try:
        with open(os.path.join(folder, "Xvfb_screen0"), "rb") as screen:
            header = screen.read(100)
            fields = struct.unpack(">25I", header)
            header_size, height, bytes_per_line, colours = fields[0], fields[5], fields[12], fields[19]
            start = header_size + 12 * colours + (height // 3) * bytes_per_line
            screen.seek(start)
            return screen.read((height // 3) * bytes_per_line)
    except (OSError, struct.error):
        return None


def smaps_breakdown(pid):
    """Resident KiB of a process by kind of mapping: the main malloc heap, thread arenas, other
    anonymous memory (large malloc blocks, the JavaScript heap, thread stacks), file-backed; and the
    KiB the two kinds of malloc heap span, resident or not. None when the process is gone."""
    try:
        lines = open(f"/proc/{pid}/smaps").read().splitlines()
    except OSError:
        return None
    mappings = []
    for line in lines:
        header = SMAPS_HEADER.match(line)
        if header:
            mappings.append({"start": int(header.group(1), 16), "end": int(header.group(2), 16),
                             "perms": header.group(3), "path": header.group(4).strip(), "rss": 0})
        elif line.startswith("Rss:") and mappings:
            mappings[-1]["rss"] = int(line.split()[1])
    parts = {"heap": 0, "arenas": 0, "arena_count": 0, "anon": 0, "file": 0, "other": 0,
             "heap_size": 0, "arenas_size": 0}
    for index, mapping in enumerate(mappings):
        path, start = mapping["path"], mapping["start"]
        if path == "[heap]":
            kind = "heap"
        elif path.startswith("/"):
            kind = "file"
        elif path:
            kind = "other"
        elif start % ARENA_HEAP_SIZE == 0 and mapping["perms"].startswith("rw") and (
                mapping["end"] - start == ARENA_HEAP_SIZE
                or (index + 1 < len(mappings) and not mappings[index + 1]["path"]
                    and mappings[index + 1]["start"] == mapping["end"]
                    and mappings[index + 1]["end"] == start + ARENA_HEAP_SIZE)):
            kind = "arenas"
            parts["arena_count"] += 1
        else:
            kind = "anon"
        parts[kind] += mapping["rss"]
        if kind in ("heap", "arenas"):
            parts[kind + "_size"] += (mapping["end"] - start) // 1024
    return parts


def breakdown_text(parts):
    if not parts:
        return "(no smaps)"
    return (f"heap {parts['heap']} (of {parts['heap_size']}), arenas {parts['arenas']} (of "
            f"{parts['arenas_size']}, {parts['arena_count']} heaps), "
            f"other anon {parts['anon']}, files {parts['file']}, other {parts['other']} KiB")


def expected_rows(document):
    """Rows the display shows for a document, or None when it leaves the screen as it was."""
    if not isinstance(document, dict) or not document:
        return None

    def array(obj, key):
        value = obj.get(key) if isinstance(obj, dict) else None
        return value if isinstance(value, list) else []

    def whole(value, fallback):
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            return fallback
        return int(value) if value == int(value) and -2**31 <= value < 2**31 else fallback

    kind = document.get("dataType")
    if kind == "position":
        # A blank row first: the header covers the list's top row.
        return 1 + len(array(document, "archerList"))
    if kind == "matches":
        rows = 0
        for target in array(document, "targetList"):
            rows += 2 + (2 if len(array(target, "archerList")) == 2 else 0)
        return rows
    if kind == "ranking":
        rows = 0
        for category in array(document, "ranking"):
            category = category if isinstance(category, dict) else {}
            archers = array(category, "archerList")
            if category.get("runningCateg") is not True or not archers:
                continue
            cut = whole(category.get("cut"), 0)
            rows += 2 + len(archers) + (1 if 0 < cut <= len(archers) else 0)
        teams = document.get("team")
        for entries in (teams.values() if isinstance(teams, dict) else []):
            if isinstance(entries, list) and entries:
                rows += 2 + len(entries)
        return rows
    return None


class Display:
    """The real display as a child process; its log goes to a file and is watched line by line."""

    def __init__(self, binary, workdir, xvfb, extra_env=None, name="display"):
        self.path = os.path.join(workdir, name + ".log")
        env = dict(os.environ)
        env.update({"XDG_CONFIG_HOME": os.path.join(workdir, "config"),
                    "XDG_RUNTIME_DIR": os.path.join(workdir, "runtime")})
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        if not xvfb:
            env.update({"QT_QPA_PLATFORM": "offscreen", "QT_QUICK_BACKEND": "software"})
        env.update(extra_env or {})
        # Xvfb keeps its screen in a file there, so the soak can see what is on it.
        framebuffer = os.path.join(workdir, "framebuffer")
        os.makedirs(framebuffer, exist_ok=True)
        command = (["xvfb-run", "-a", "-s", f"-screen 0 1280x720x24 -nolisten tcp -fbdir {framebuffer}"]
                   if xvfb else []) + [binary]
        self.lock = threading.Lock()
        self.rows_lines = 0
        self.last_rows = None
        self.scrolling = False  # the model's last word on scrolling
        self.lines = 0
        self.counts = {}
        self.watch = ["Connected to VOLARC", "Disconnected from VOLARC", "Parsing error",
                      "Document larger than", "malformed datagram", "Hello listener started",
                      "Cannot init udp socket", "Root object is empty", "Document repeats keys"]
        self.file = open(self.path, "w", encoding="utf-8", errors="replace")
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace")
            self.file.write(line)
            match = ROWS_LINE.search(line)
            with self.lock:
                self.lines += 1
                if match:
                    self.rows_lines += 1
                    self.last_rows = int(match.group(1))
                if "=> go scroll" in line or "=> stop scroll" in line:
                    self.scrolling = "=> go scroll" in line
                for text in self.watch:
                    if text in line:
                        self.counts[text] = self.counts.get(text, 0) + 1
        self.file.flush()

    def count(self, text):
        with self.lock:
            return self.counts.get(text, 0)

    def state(self):
        with self.lock:
            return self.rows_lines, self.last_rows, self.lines

    def pid(self):
        """The display's own process (below xvfb-run when there is one)."""
        if self.process.args[0] != "xvfb-run":
            return self.process.pid
        pending = [self.process.pid]
        while pending:
            parent = pending.pop()
            try:
                children = open(f"/proc/{parent}/task/{parent}/children").read().split()
            except OSError:
                continue
            for child in children:
                try:
                    if os.path.basename(os.readlink(f"/proc/{child}/exe")) == "scoreboard":
                        return int(child)
                except OSError:
                    pass
                pending.append(int(child))
        return None

    def rss_kib(self):
        pid = self.pid()
        for line in open(f"/proc/{pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        return None

    def sample(self):
        """VmRSS and its breakdown by mapping kind, read together."""
        pid = self.pid()
        return self.rss_kib(), smaps_breakdown(pid)

    def cpu_seconds(self):
        """User and system time the display has used so far."""
        try:
            fields = open(f"/proc/{self.pid()}/stat").read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            return None
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def alive(self):
        return self.process.poll() is None

    def wait_for(self, condition, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return True
            if not self.alive():
                return False
            time.sleep(0.05)
        return condition()

    def stop(self):
        """SIGTERM, as a service manager would; returns the exit status."""
        pid = self.pid()
        if pid and self.alive():
            os.kill(pid, signal.SIGTERM)
        try:
            status = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            status = self.process.wait()
        self.reader.join(timeout=10)
        self.file.close()
        return status


class Feeder:
    def __init__(self, binary, workdir, paths, args, name="feeder"):
        self.path = os.path.join(workdir, name + ".log")
        self.port = free_port()
        self.out = open(self.path, "w")
        self.process = subprocess.Popen(
            [binary, "--port", str(self.port), "--host", LOOPBACK, "--hello-address", LOOPBACK] + args + paths,
            stdout=self.out, stderr=subprocess.STDOUT)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.out.close()

    def sent(self):
        """Names of the documents sent, in order, and whether the last frame was a broken one."""
        names, broken_last = [], False
        for line in open(self.path, encoding="utf-8", errors="replace"):
            match = re.search(r": sent (\S+) \(", line)
            if match:
                names.append(match.group(1))
                broken_last = False
            elif "sent a broken document" in line:
                broken_last = True
        return names, broken_last


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, text):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        log(("PASS " if ok else "FAIL ") + text)
        return ok


def make_documents(folder, samplegen, quick):
    """Every kind and size: samples, generated rankings from one archer to thousands, test cases."""
    os.makedirs(folder)
    for name in sorted(os.listdir(os.path.join(ROOT, "samples"))):
        if name.endswith(".json"):
            shutil.copy(os.path.join(ROOT, "samples", name), os.path.join(folder, "sample-" + name))
    sizes = [(1, 1, 0), (20, 2, 1), (200, 8, 2), (1000, 12, 3)] + ([] if quick else [(3000, 16, 4)])
    for archers, categories, teams in sizes:
        subprocess.run([samplegen, "--archers", str(archers), "--categories", str(categories),
                        "--teams", str(teams), "--seed", str(archers),
                        "--output", os.path.join(folder, f"generated-{archers:05d}.json")], check=True)
    cases = json.load(open(os.path.join(ROOT, "tests", "model", "documents.json"), encoding="utf-8"))
    for number, case in enumerate(cases):
        with open(os.path.join(folder, f"case-{number:02d}.json"), "w", encoding="utf-8") as out:
            json.dump(case["document"], out, ensure_ascii=False)
    rows = {}
    for name in os.listdir(folder):
        rows[name[:-len(".json")]] = expected_rows(json.load(open(os.path.join(folder, name), encoding="utf-8")))
        rows[name] = rows[name[:-len(".json")]]
    return rows


def start_display(args, workdir, name, attempts=60):
    """The display, once it holds the real hello port 5433: another display (a test running at the
    same time) would otherwise take the feeder's hellos. Waits and tries again while it is taken."""
    for attempt in range(attempts):
        display = Display(args.display, workdir, args.xvfb, extra_env=args.env, name=name)
        started = display.wait_for(lambda: display.count("Hello listener started") > 0, 30)
        if started and display.count("Cannot init udp socket") == 0:
            return display
        display.stop()
        log(f"hello port 5433 taken (attempt {attempt + 1}): waiting")
        time.sleep(10)
    return None


def normal_document_taken(display, feeder_bin, workdir, normal, checks, what, timeout=15):
    """The feeder announces itself and sends one normal document: the display must show it."""
    before = display.state()[0]
    feeder = Feeder(feeder_bin, workdir, [normal], ["--hello-interval", "200", "--interval", "500", "--count", "1"],
                    name="feeder-after-" + what.split()[0])
    start = time.monotonic()
    ok = display.wait_for(lambda: display.state()[0] > before and display.state()[1] == 1, timeout)
    feeder.stop()
    checks.check(ok, f"after {what}: a normal document shown {time.monotonic() - start:.1f} s after the "
                     f"feeder started")
    # Let the display notice the end of that connection before the next phase announces a server.
    display.wait_for(lambda: False, 1)


def documents_phase(args, workdir, checks):
    folder = os.path.join(workdir, "documents")
    rows = make_documents(folder, args.samplegen, args.documents < 20000)
    total = args.documents
    drop_after = max(1, total // (args.drops + 1))
    display = start_display(args, workdir, "display")
    if not display:
        checks.check(False, "display started on the hello port")
        return
    baseline = display.state()[0]
    checkpoint = total // 10
    log(f"documents: {len(rows) // 2} files, {total} documents, a drop every {drop_after}, "
        f"a broken one after every 9; memory compared at rest after {checkpoint} and after {total}")
    start = time.monotonic()
    samples = []

    def take_sample(shown):
        rss, parts = display.sample()
        samples.append((shown, rss, parts))
        return rss, parts

    reference = "generated-00200"

    def play(count, name):
        """Plays count documents as fast as the display takes them, then waits until it has shown
        nothing new for 3 s (documents held back in the socket are taken)."""
        feeder = Feeder(args.feeder, workdir, [folder],
                        ["--hello-interval", "100", "--interval", str(args.interval), "--broken-every", "9",
                         "--drop-after", str(drop_after), "--count", str(count)], name=name)
        last_report = time.monotonic()
        while feeder.process.poll() is None and display.alive():
            if time.monotonic() - last_report > args.sample_seconds:
                last_report = time.monotonic()
                shown = display.state()[0] - baseline
                rss, parts = take_sample(shown)
                log(f"  {shown} documents shown, VmRSS {rss} KiB, "
                    f"{display.count('Connected to VOLARC')} connections; {breakdown_text(parts)}")
            time.sleep(0.2)
        feeder.stop()
        quiet(3)
        return feeder

    def quiet(seconds):
        since, last_seen = time.monotonic(), display.state()[0]
        while display.alive() and time.monotonic() - since < seconds:
            time.sleep(0.2)
            if display.state()[0] != last_seen:
                since, last_seen = time.monotonic(), display.state()[0]

    def at_rest(name):
        """Memory with the same document on screen each time (what a document holds depends on its
        size), once the display has been quiet for args.settle_seconds (it gives freed memory back
        some seconds after documents)."""
        feeder = Feeder(args.feeder, workdir, [os.path.join(folder, reference + ".json")],
                        ["--hello-interval", "100", "--count", "1"], name=name)
        display.wait_for(lambda: feeder.process.poll() is not None and display.state()[1] == rows[reference], 30)
        feeder.stop()
        quiet(args.settle_seconds)
        if not display.alive():
            return None, None
        return take_sample(display.state()[0] - baseline)

    first = play(checkpoint, "feeder")
    rss_checkpoint, parts_checkpoint = at_rest("feeder-reference-1")
    log(f"after {checkpoint} documents sent, at rest with {reference} shown: VmRSS {rss_checkpoint} KiB; "
        f"{breakdown_text(parts_checkpoint) if parts_checkpoint else ''}")
    feeder = play(total - checkpoint, "feeder-rest")
    last_rows = display.state()[1]
    elapsed = time.monotonic() - start
    shown = display.state()[0] - baseline
    rss_end, parts_end = at_rest("feeder-reference-2")
    cpu = display.cpu_seconds() if display.alive() else None
    if rss_end:
        log(f"at the end, at rest with {reference} shown: VmRSS {rss_end} KiB; {breakdown_text(parts_end)}")
    log("VmRSS samples (documents shown: KiB): "
        + ", ".join(f"{count}: {rss}" for count, rss, _ in samples))
    if parts_checkpoint and parts_end:
        log(f"growth from {checkpoint} documents by kind: " + ", ".join(
            f"{kind} {parts_end[kind] - parts_checkpoint[kind]:+d}"
            for kind in ("heap", "arenas", "anon", "file", "other")) + " KiB")
    names, broken_last = feeder.sent()
    names = first.sent()[0] + names
    last_good = None
    for name in reversed(names):
        if rows.get(name) is not None:
            last_good = name
            break
    log(f"documents: {len(names)} sent in {elapsed:.0f} s ({len(names) / elapsed:.0f} a second), "
        f"{shown} '# rows:' lines, "
        f"{display.count('Parsing error')} broken ones refused, "
        f"{display.count('Connected to VOLARC')} connections, VmRSS {rss_checkpoint} KiB after "
        f"{checkpoint} and {rss_end} KiB after {shown}")
    if cpu is not None and names:
        log(f"display CPU time {cpu:.0f} s, {1000 * cpu / len(names):.2f} ms a document sent")
    checks.check(display.alive(), "display alive after the soak")
    checks.check(len(names) == total, f"feeder sent all {total} documents ({len(names)})")
    checks.check(display.count("Connected to VOLARC") >= args.drops + 1,
                 f"{args.drops} drops and reconnections ({display.count('Connected to VOLARC')} connections)")
    checks.check(display.count("Parsing error") > 0, "broken documents refused")
    checks.check(last_rows == rows.get(last_good),
                 f"last '# rows:' line ({last_rows}) matches the last good document {last_good} "
                 f"({rows.get(last_good)}); last frame broken: {broken_last}")
    if rss_checkpoint and rss_end:
        growth = rss_end - rss_checkpoint
        checks.check(growth <= args.rss_limit_kib,
                     f"VmRSS growth at rest from {checkpoint} to {total} documents sent: {growth} KiB "
                     f"(limit {args.rss_limit_kib})")
    # Still scrolling: a document long enough to scroll, from a server that stays connected.
    long_name = reference
    shown_before = display.state()[0]
    feeder = Feeder(args.feeder, workdir, [os.path.join(folder, long_name + ".json")],
                    ["--hello-interval", "100", "--interval", "60000"], name="feeder-long")
    taken = display.wait_for(lambda: display.state()[0] > shown_before, 15)
    checks.check(taken and display.state()[1] == rows[long_name] and display.scrolling,
                 f"after the soak, a {rows[long_name]}-row document is shown and scrolled")
    if args.xvfb:
        # The list's part of the screen, read twice from the X server's frame buffer.
        first_frame = list_band(os.path.join(workdir, "framebuffer"))
        display.wait_for(lambda: False, 1.5)
        second_frame = list_band(os.path.join(workdir, "framebuffer"))
        checks.check(first_frame is not None and first_frame != second_frame,
                     "the list's pixels move on screen (X frame buffer read 1.5 s apart)")
    feeder.stop()
    status = display.stop()
    checks.check(status == 0, f"display stopped in order by SIGTERM (status {status})")


def serve_once(handler, port_holder, ready, timeout):
    """A TCP server on loopback that hands its first connection to handler."""
    with socket.socket() as server:
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind((LOOPBACK, 0))
        server.listen(1)
        server.settimeout(timeout)
        port_holder.append(server.getsockname()[1])
        ready.set()
        try:
            connection, _ = server.accept()
        except socket.timeout:
            return
        with connection:
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            handler(connection)


def announce(port, stop, interval=0.2):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sender:
        while not stop.is_set():
            sender.sendto(f"VOLARC,1,hello,{LOOPBACK},0,{port}".encode(), (LOOPBACK, HELLO_PORT))
            stop.wait(interval)


def hostile_server(display, handler, what, checks, timeout=30):
    """Announces a hostile server until the display connects to it, then lets handler run it."""
    connections = display.count("Connected to VOLARC")
    port, ready, stop = [], threading.Event(), threading.Event()
    server = threading.Thread(target=serve_once, args=(handler, port, ready, timeout + 600), daemon=True)
    server.start()
    ready.wait()
    announcer = threading.Thread(target=announce, args=(port[0], stop), daemon=True)
    announcer.start()
    connected = display.wait_for(lambda: display.count("Connected to VOLARC") > connections, timeout)
    stop.set()
    checks.check(connected, f"{what}: the display connected to it")
    server.join()
    # The display notices the closed connection.
    display.wait_for(lambda: display.count("Disconnected from VOLARC") >= display.count("Connected to VOLARC"), 10)


def hostile_phase(args, workdir, checks):
    normal = os.path.join(workdir, "normal.json")
    with open(normal, "w") as out:
        json.dump({"dataType": "position", "title": "NORMAL", "archerList": [{"name": "N"}]}, out)
    display = start_display(args, workdir, "display-hostile")
    if not display:
        checks.check(False, "display started on the hello port")
        return
    normal_document_taken(display, args.feeder, workdir, normal, checks, "start")
    rss_start = display.rss_kib()
    slow_seconds = args.slow_seconds

    # 1. One byte a second: a document of two rows trickles in; the display takes it at its end.
    document = json.dumps({"dataType": "position", "archerList": [{"name": "S"}, {}]}).encode() + b"\x04"
    document = document[:max(0, slow_seconds - 1)] if slow_seconds < len(document) else document
    trickle_shown = []

    def one_byte_a_second(connection):
        before = display.state()[0]
        lines = display.state()[2]
        for byte in document:
            connection.sendall(bytes([byte]))
            time.sleep(1)
        trickle_shown.append(display.state()[0] > before and display.state()[1] == 2)
        trickle_shown.append(display.state()[2] > lines)

    start = time.monotonic()
    hostile_server(display, one_byte_a_second, f"a server sending one byte a second ({len(document)} bytes)",
                   checks)
    if document.endswith(b"\x04"):
        checks.check(bool(trickle_shown) and trickle_shown[0],
                     f"the trickled document was shown after {time.monotonic() - start:.0f} s")
    checks.check(display.alive(), "alive after the trickling server")
    normal_document_taken(display, args.feeder, workdir, normal, checks, "the trickling server")

    # 2. Connects and never sends: the display keeps its last document and waits.
    def silent(connection):
        time.sleep(args.silent_seconds)

    hostile_server(display, silent, f"a server that sends nothing for {args.silent_seconds} s", checks)
    checks.check(display.alive() and display.state()[1] == 1, "the last good document is still the one shown")
    normal_document_taken(display, args.feeder, workdir, normal, checks, "the silent server")

    # 3. 100 MiB without a terminator, then the end byte and a normal document on the same stream.
    peak = [0]

    def huge(connection):
        block = b'{"dataType":"position","archerList":[' + b'{"name":"x"},' * 80000
        sent = 0
        while sent < args.huge_mib * 1024 * 1024:
            connection.sendall(block)
            sent += len(block)
            peak[0] = max(peak[0], display.rss_kib() or 0)
        time.sleep(1)
        peak[0] = max(peak[0], display.rss_kib() or 0)
        connection.sendall(b"\x04" + json.dumps({"dataType": "position", "archerList": [{}, {}, {}]}).encode()
                           + b"\x04")
        display.wait_for(lambda: display.state()[1] == 3, 10)

    before = display.count("Document larger than")
    hostile_server(display, huge, f"a server sending a {args.huge_mib} MiB unterminated document", checks)
    checks.check(display.count("Document larger than") == before + 1, "the oversized document reported once")
    checks.check(display.state()[1] == 3, "the document after the oversized one was shown")
    checks.check(peak[0] - rss_start < 80 * 1024,
                 f"VmRSS peak during it {peak[0]} KiB, {peak[0] - rss_start} KiB above the start")
    normal_document_taken(display, args.feeder, workdir, normal, checks, "the oversized document")

    # 4. A flood of garbage hello datagrams while a real server announces itself among them.
    stop = threading.Event()
    sent = [0]

    def flood():
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sender:
            garbage = [b"", b"VOLARC", b",,,,", b"\x00" * 64, b"VOLARC,1,hello,127.0.0.1,0,notaport",
                       os.urandom(512), b"x" * 1400]
            start = time.monotonic()
            while not stop.is_set() and time.monotonic() - start < args.flood_seconds:
                second = time.monotonic()
                for number in range(args.flood_rate):
                    sender.sendto(garbage[number % len(garbage)], (LOOPBACK, HELLO_PORT))
                    sent[0] += 1
                rest = 1 - (time.monotonic() - second)
                if rest > 0:
                    time.sleep(rest)

    flooder = threading.Thread(target=flood, daemon=True)
    flooder.start()
    time.sleep(min(5, args.flood_seconds / 4))
    rows_before = display.state()[0]
    feeder = Feeder(args.feeder, workdir, [normal, os.path.join(ROOT, "samples", "position.json")],
                    ["--hello-interval", "200", "--interval", "500"], name="feeder-flood")
    flooded_start = time.monotonic()
    connected = display.wait_for(lambda: display.state()[0] > rows_before, 15)
    checks.check(connected, f"during the flood: the real server found and a document shown after "
                            f"{time.monotonic() - flooded_start:.1f} s")
    # Documents keep arriving every half second for as long as the flood lasts.
    gaps = []
    last = (display.state()[0], time.monotonic())
    while flooder.is_alive():
        time.sleep(0.25)
        now = display.state()[0]
        if now != last[0]:
            gaps.append(time.monotonic() - last[1])
            last = (now, time.monotonic())
    feeder.stop()
    longest = max(gaps) if gaps else float("inf")
    checks.check(longest < 3, f"during the flood ({sent[0]} datagrams in {args.flood_seconds} s): "
                              f"{len(gaps)} documents shown, longest gap {longest:.2f} s")
    checks.check(display.count("malformed datagram") > 0, "the dropped datagrams were reported")
    display.wait_for(lambda: False, 1)
    normal_document_taken(display, args.feeder, workdir, normal, checks, "the hello flood")
    # 5. A server that repeats a key in every document, the first value a large array: the display
    # must keep the last value and give back the memory of the first.
    repeated = b'{"dataType":"position","archerList":[' + b",".join(
        b'{"name":"x%d","position":"%dA"}' % (n, n) for n in range(300)) + b'],"archerList":[{"name":"R"},{},{},{}]}'
    display.wait_for(lambda: False, args.settle_seconds)
    rss_before_repeats = display.rss_kib()
    repeats_before = display.count("Document repeats keys")

    def repeating(connection):
        for _ in range(args.repeat_documents):
            connection.sendall(repeated + b"\x04")
        display.wait_for(lambda: display.count("Document repeats keys") - repeats_before >= args.repeat_documents, 120)

    hostile_server(display, repeating, f"a server repeating a key in {args.repeat_documents} documents", checks)
    checks.check(display.count("Document repeats keys") - repeats_before == args.repeat_documents
                 and display.state()[1] == 4,
                 f"every repeat reported ({display.count('Document repeats keys') - repeats_before}), "
                 f"the last value shown ({display.state()[1]} rows)")
    display.wait_for(lambda: False, args.settle_seconds)
    rss_after_repeats = display.rss_kib()
    checks.check(rss_after_repeats - rss_before_repeats <= args.rss_limit_kib,
                 f"VmRSS at rest before and after {args.repeat_documents} documents of "
                 f"{len(repeated)} bytes with a repeated key: {rss_before_repeats} and {rss_after_repeats} KiB")
    normal_document_taken(display, args.feeder, workdir, normal, checks, "the repeated keys")

    rss_end = display.rss_kib()
    log(f"hostile: VmRSS {rss_start} KiB at the start, {rss_end} KiB at the end")
    status = display.stop()
    checks.check(status == 0, f"display stopped in order by SIGTERM (status {status})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder with the programs")
    parser.add_argument("--phase", action="append", choices=["documents", "hostile"])
    parser.add_argument("--documents", type=int, default=100000)
    parser.add_argument("--drops", type=int, default=100)
    parser.add_argument("--interval", type=int, default=0, help="feeder --interval, ms")
    parser.add_argument("--rss-limit-kib", type=int, default=2048)
    parser.add_argument("--slow-seconds", type=int, default=60, help="length of the one-byte-a-second trickle")
    parser.add_argument("--silent-seconds", type=int, default=60)
    parser.add_argument("--huge-mib", type=int, default=100)
    parser.add_argument("--flood-seconds", type=int, default=60)
    parser.add_argument("--flood-rate", type=int, default=10000, help="garbage datagrams a second")
    parser.add_argument("--sample-seconds", type=float, default=30,
                        help="period of the memory samples in the documents phase")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="extra environment for the display, e.g. GLIBC_TUNABLES=glibc.malloc.arena_max=2")
    parser.add_argument("--repeat-documents", type=int, default=3000,
                        help="documents with a repeated key sent by the last hostile server")
    parser.add_argument("--settle-seconds", type=float, default=12,
                        help="quiet time before each memory figure (the display trims its heap 10 s after documents)")
    parser.add_argument("--xvfb", action="store_true", help="a real X window under xvfb-run -a")
    parser.add_argument("--keep", action="store_true", help="keep the work folder with the logs")
    args = parser.parse_args()
    if any("=" not in item for item in args.env):
        parser.error("--env takes NAME=VALUE")
    args.env = dict(item.split("=", 1) for item in args.env)
    args.display = os.path.join(args.build, "scoreboard")
    args.feeder = os.path.join(args.build, "tools", "feeder", "scoreboard-feeder")
    args.samplegen = os.path.join(args.build, "tools", "samplegen", "scoreboard-samplegen")
    for program in (args.display, args.feeder, args.samplegen):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the project first")

    workdir = tempfile.mkdtemp(prefix="scoreboard-soak-")
    log(f"work folder {workdir}")
    checks = Checks()
    try:
        for phase in args.phase or ["documents", "hostile"]:
            {"documents": documents_phase, "hostile": hostile_phase}[phase](args, workdir, checks)
    finally:
        if args.keep or checks.failed:
            log(f"logs kept in {workdir}")
        else:
            shutil.rmtree(workdir, ignore_errors=True)
    print(f"{checks.passed} passed, {checks.failed} failed", flush=True)
    sys.exit(1 if checks.failed else 0)


if __name__ == "__main__":
    main()
