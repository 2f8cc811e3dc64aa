#!/usr/bin/env python3
"""vorn beside nano and vim, each in a pseudo-terminal of the same size, in one run.

For each program and each size (80x25, 200x60) it measures, from the bytes the program
writes to its terminal:
  start-up      time from the start to the last byte of the first screen, and its bytes,
                with no file and with a file of 60,000 bytes
  keys          bytes and time until the output is quiet, for a typed character and a Page
                Down at the start, the middle and the end of that file; a cursor Down with
                the line on the screen (at the start) and a Down that scrolls the text one
                line (middle, end); an Enter in the middle of the window
  resize        bytes and time of the full redraw after the terminal changes size
  memory        resident set after start-up, and with 28 files of 60,000 bytes open
  idle          CPU time used in 5 seconds without input

Bytes and times are medians of several tries (each its own median). The programs run
under TERM=xterm-256color and a UTF-8 locale, without their user configuration.

A Down that scrolls is measured where each program scrolls: after Go to line, each puts
the line elsewhere (vorn on the window's last row, nano and vim in the middle), so the
cursor is first moved down, unmeasured, until a Down brings a new line of the file onto
the screen; every measured Down must bring one too (and the Down at the start none), or
the run stops.  Enter is measured with every cursor on the same row, half a window below
the top of the file.

Usage: ide_bench.py VORN [--sizes 80x25,200x60] [--tries N] [--also NAME=VORN]...
                   [--peers mcedit]
"""

import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET_KEY = 0.15  # seconds without output that end the answer to a key
QUIET_START = 0.4  # ... and the first screen
FILE_LINES = 1875  # lines of 32 bytes: 60,000 bytes
FILE_BYTES = 60000


def make_text(path):
    """60,000 bytes of assembler-like lines with LF ends, the same file for every program."""
    end = "\n"
    body = 32 - len(end)
    with open(path, "w", newline="") as f:
        for i in range(FILE_LINES):
            line = f"        lda #${i & 0xFF:02X} ; line {i + 1}"
            f.write(line[:body].ljust(body) + end)
    assert os.path.getsize(path) == FILE_BYTES


class PtyProgram:
    """A program on a pseudo-terminal of its own; what it writes is read and timed here."""

    def __init__(self, argv, cols, rows, cwd):
        self.cols, self.rows = cols, rows
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        env.pop("TMUX", None)
        env["HOME"] = cwd  # no user configuration of any of them
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            os.execvpe(argv[0], argv, env)
        self.pid, self.fd = pid, fd
        self.started = time.monotonic()
        self.set_size(cols, rows, signal_it=False)
        self.output = bytearray()
        self.application_cursor = False

    def set_size(self, cols, rows, signal_it=True):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.cols, self.rows = cols, rows

    def read_until_quiet(self, quiet, limit=10.0):
        """Reads until nothing came for `quiet` seconds; (bytes, time of the last byte)."""
        got = bytearray()
        last = None
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            last = time.monotonic()
            got += chunk
            self.answer_queries(chunk)
        self.output += got
        # Cursor keys as the program asked for them (DECCKM).
        for m in re.finditer(rb"\x1b\[\?1([hl])", got):
            self.application_cursor = m.group(1) == b"h"
        return bytes(got), last

    def answer_queries(self, chunk):
        """Answers what a terminal is asked, so no program waits for a reply."""
        if b"\x1b[6n" in chunk:  # cursor position
            os.write(self.fd, b"\x1b[1;1R")
        if b"\x1b[c" in chunk or b"\x1b[0c" in chunk:  # primary device attributes
            os.write(self.fd, b"\x1b[?62;22c")
        if b"\x1b[>c" in chunk or b"\x1b[>0c" in chunk:  # secondary device attributes
            os.write(self.fd, b"\x1b[>41;380;0c")

    def key(self, name):
        keys = {
            "Down": b"\x1bOB" if self.application_cursor else b"\x1b[B",
            "PgDn": b"\x1b[6~",
            "Esc": b"\x1b",
            "Enter": b"\r",
        }
        return keys.get(name, name.encode() if isinstance(name, str) else name)

    def send(self, data):
        os.write(self.fd, data)

    def answer(self, data, quiet=QUIET_KEY):
        """Sends the bytes; (what was written in answer, seconds to the last of it)."""
        sent = time.monotonic()
        self.send(data)
        got, last = self.read_until_quiet(quiet)
        return got, (last - sent) if last else 0.0

    def measure(self, data, quiet=QUIET_KEY):
        """Sends the bytes; (bytes written in answer, seconds to the last of them)."""
        got, seconds = self.answer(data, quiet)
        return len(got), seconds

    def resident_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)


class Editor:
    """How each program is started and driven."""

    def __init__(self, name, argv, file_name, goto, before_keys=b""):
        self.name = name
        self.argv = argv  # the program and its options, without files
        self.file_name = file_name  # the 60,000-byte file it edits
        self.goto = goto  # bytes that move the cursor to line n (1-based)
        self.before_keys = before_keys  # before the keys are measured (vim: insert mode)


# Editors that draw a menu bar, a frame or a status line as vorn does, measured on request
# (--peers): a fairer measure of what such a screen costs than nano's and vim's.  (micro
# redraws the line of a cursor that moves, which the check of a Down that scrolls cannot
# tell from a new line.)
PEERS = {
    "mcedit": lambda: Editor("mcedit", ["mcedit"], "text.txt",
                             lambda n: b"\x1bl" + str(n).encode() + b"\r"),
}


def editors(vorn, others=(), peers=()):
    """The programs; others are (name, path) of further builds of vorn to compare, peers
    names of PEERS."""
    vorns = [("vorn", vorn)] + list(others)
    return [
        Editor(name, [path], "text.txt", lambda n: b"\x11g" + str(n).encode() + b"\r")
        for name, path in vorns
    ] + [
        Editor("nano", ["nano", "-I"], "text.txt",
               lambda n: b"\x1f" + str(n).encode() + b"\r"),
        Editor("vim", ["vim", "--clean", "-n"], "text.txt",
               lambda n: b"\x1b" + str(n).encode() + b"Gi", before_keys=b"i"),
    ] + [PEERS[p]() for p in peers]


def start(editor, files, cols, rows, work):
    program = PtyProgram(editor.argv + files, cols, rows, work)
    _, last = program.read_until_quiet(QUIET_START)
    return program, (last - program.started) if last else 0.0


# A line of the file brought onto the screen: what a Down that scrolls writes, and a
# Down that only moves the cursor does not.
NEW_LINE = re.compile(rb"; line \d+")


def seek_scrolling(editor, program, rows):
    """Presses Down until one scrolls the text: the cursor is then where each Down scrolls."""
    for _ in range(rows):
        got, _ = program.answer(program.key("Down"))
        if NEW_LINE.search(got):
            return
    sys.exit(f"{editor.name}: {rows} presses of Down did not scroll the text")


def downs(editor, program, tries, scrolls):
    """Downs measured, each checked to scroll the text (or not to)."""
    runs = []
    for _ in range(tries):
        got, seconds = program.answer(program.key("Down"))
        if bool(NEW_LINE.search(got)) != scrolls:
            sys.exit(f"{editor.name}: a Down {'did not scroll' if scrolls else 'scrolled'} "
                     f"the text: {got!r}")
        runs.append((len(got), seconds))
    return median_of(runs)


def median_of(tries):
    """The median bytes and the median time of the tries: (bytes, seconds)."""
    return (statistics.median_low(t[0] for t in tries),
            statistics.median_low(t[1] for t in tries))


def bench_size(editor, cols, rows, work, tries):
    result = {}
    for label, files in (("start, no file", []), ("start, 60 kB file", [editor.file_name])):
        runs = []
        for _ in range(tries):
            program, seconds = start(editor, files, cols, rows, work)
            runs.append((len(program.output), seconds))
            if label == "start, no file" and "memory after start" not in result:
                result["memory after start"] = (program.resident_kib(), None)
            program.stop()
        result[label] = median_of(runs)

    program, _ = start(editor, [editor.file_name], cols, rows, work)
    if editor.before_keys:
        program.measure(editor.before_keys)
    for where, line in (("start", 1), ("middle", FILE_LINES // 2), ("end", FILE_LINES - rows)):
        program.measure(editor.goto(line), QUIET_START)
        result[f"type at {where}"] = median_of([program.measure(b"x") for _ in range(tries)])
        if where == "start":
            result["Down on screen"] = downs(editor, program, tries, scrolls=False)
        else:
            seek_scrolling(editor, program, rows)
            result[f"Down scrolls, {where}"] = downs(editor, program, tries, scrolls=True)
        result[f"PgDn at {where}"] = median_of(
            [program.measure(program.key("PgDn")) for _ in range(tries)])
    # Enter half a window below the top of the file: the same row in all of them.
    program.measure(editor.goto(1), QUIET_START)
    for _ in range(rows // 2 - 2):
        program.measure(program.key("Down"))
    result["Enter, mid-window"] = median_of(
        [program.measure(program.key("Enter")) for _ in range(tries)])
    # A full redraw: one column more, then back.
    runs = []
    for i in range(tries):
        sent = time.monotonic()
        program.set_size(cols + (1 if i % 2 == 0 else 0), rows)
        got, last = program.read_until_quiet(QUIET_START)
        runs.append((len(got), (last - sent) if last else 0.0))
    result["redraw after resize"] = median_of(runs)
    before = program.cpu_seconds()
    time.sleep(5)
    program.read_until_quiet(0.01)
    result["CPU idle 5 s (ms)"] = (round((program.cpu_seconds() - before) * 1000), None)
    program.stop()

    many = [f"{editor.file_name}.{i}" for i in range(28)]
    for name in many:
        shutil.copy(os.path.join(work, editor.file_name), os.path.join(work, name))
    argv_extra = ["-c", "set hidden", "-c", "bufdo normal! G"] if editor.name == "vim" else []
    program = PtyProgram(editor.argv + argv_extra + many, cols, rows, work)
    program.read_until_quiet(QUIET_START * 2)
    result["memory, 28 files"] = (program.resident_kib(), None)
    program.stop()
    return result


def print_table(cols, rows, results, names):
    print(f"\n{cols}x{rows}: bytes written / milliseconds to the last byte "
          f"(ratios: vorn / other)")
    header = f"{'':24}" + "".join(f"{n:>20}" for n in names)
    header += "".join(f"{'vorn/' + n:>16}" for n in names[1:])
    print(header)
    for key in results[names[0]]:
        cells = []
        for n in names:
            value, seconds = results[n][key]
            if seconds is None:
                unit = " KiB" if key.startswith("memory") else ""
                cells.append(f"{value}{unit}")
            else:
                cells.append(f"{value} B / {seconds * 1000:.1f}")
        line = f"{key:24}" + "".join(f"{c:>20}" for c in cells)
        vorn_value, vorn_seconds = results[names[0]][key]
        for n in names[1:]:
            value, seconds = results[n][key]
            if seconds is None:
                ratio = f"{vorn_value / value:.2f}x" if value else "-"
            else:
                b = f"{vorn_value / value:.2f}" if value else "-"
                t = f"{vorn_seconds / seconds:.2f}" if seconds else "-"
                ratio = f"{b} / {t}"
            line += f"{ratio:>16}"
        print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vorn")
    parser.add_argument("--sizes", default="80x25,200x60")
    parser.add_argument("--tries", type=int, default=5)
    parser.add_argument("--also", action="append", default=[], metavar="NAME=VORN",
                        help="another build of vorn, measured in the same run (e.g. the one "
                             "before a change)")
    parser.add_argument("--peers", default="", metavar="NAME,...",
                        help="also " + " and ".join(PEERS) + ", which draw a menu bar or "
                             "frames too")
    args = parser.parse_args()
    peers = [p for p in args.peers.split(",") if p]
    for p in peers:
        if p not in PEERS or not shutil.which(PEERS[p]().argv[0]):
            parser.error(f"--peers {p}: one of {', '.join(PEERS)}, installed")
    vorn = os.path.abspath(args.vorn)
    others = []
    for also in args.also:
        name, _, path = also.partition("=")
        if not path or not os.access(path, os.X_OK):
            parser.error(f"--also {also}: NAME=PATH of an executable vorn")
        others.append((name, os.path.abspath(path)))
    work = tempfile.mkdtemp(prefix="ide-bench-")
    try:
        make_text(os.path.join(work, "text.txt"))
        programs = editors(vorn, others, peers)
        print(f"vorn {vorn}; {subprocess_version(['nano', '--version'])}; "
              f"{subprocess_version(['vim', '--version'])}")
        print(f"file: {FILE_BYTES} bytes, {FILE_LINES} lines; medians of {args.tries} tries; "
              f"quiet after {QUIET_KEY * 1000:.0f} ms (first screen {QUIET_START * 1000:.0f} ms)")
        for size in args.sizes.split(","):
            cols, rows = (int(v) for v in size.split("x"))
            results = {e.name: bench_size(e, cols, rows, work, args.tries) for e in programs}
            print_table(cols, rows, results, [e.name for e in programs])
    finally:
        shutil.rmtree(work, ignore_errors=True)


def subprocess_version(argv):
    import subprocess
    out = subprocess.run(argv, capture_output=True, text=True).stdout
    return out.splitlines()[0].strip() if out else argv[0]


if __name__ == "__main__":
    main()
