#!/usr/bin/env python3
"""What the user waits for: the real zmt_list in a pseudo-terminal of 80 x 25, and again in a
tmux pane of that size, beside less, grep, cat and the floors of bench_floor in the same kind
of terminal, each case interleaved with its peers in the same rounds. In the pseudo-terminal a
small terminal model follows the screen, in tmux capture-pane reads it (sent by a control-mode
client of the bench as soon as the pane has had output), so a case ends when its marker stands
in the lines, not after a sleep; a floor's end is seen at once. Prints min/median/max per
side, the ratio of the medians and the peak resident size, then one markdown table of every
build and goal.

  bench/terminal_bench.py [--build DIR] [--list NAME=BINARY ...] [--rounds N] [--heavy]
                          [--only WORD] [--smoke] [--forms pty,tmux]

--list (repeatable) names the builds of zmt_list to set side by side, e.g. before and after;
the default is DIR/src/zmt_list. A BINARY of @COMMIT is that commit of this repository,
built once outside the work tree (in /tmp/zmt-bench-builds). --heavy makes the files of the NUL, control-byte and
crafted-search cases 1 GiB (64 MiB otherwise). --smoke runs every case once on small files
and only checks that each screen state is reached.
"""

import argparse
import codecs
import fcntl
import os
import pty
import re
import select
import shlex
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
MIB = 1 << 20
WORDS = (b"Termin Kalender Woche Montag Datei Liste Zeile Drucker heute morgen Urlaub Arzt "
         b"Einkauf Rechnung Telefon Adresse NOTIZ Aufgabe erledigt offen wichtig Jahr Monat ")
ABSENT = "Zeitmaschine"
LAST_WORD = "Stecknadel"
PAGE_DOWN, END, HOME, RIGHT, DOWN = b"\x1b[6~", b"\x1b[F", b"\x1b[H", b"\x1b[C", b"\x1b[B"
LESS = "/usr/bin/less"
PIPE_PRINTER = "|cat > /dev/null"
SPREAD_STARTS = 64  # start lines of the search whose spread is measured
# The highest and the lowest of 64 medians: with fewer rounds each start's noise alone spreads
# them by a tenth on this kind of machine.
SPREAD_ROUNDS = 9
RECHECK_SECONDS = 0.005  # a tmux pane without output is looked at again after this


class BenchError(Exception):
    pass


# ---------------------------------------------------------------------------------------
# The terminal: enough of an xterm for what the lister and less send.

CSI = re.compile(r"\x1b\[([0-?]*)[ -/]*([@-~])")
OSC = re.compile(r"\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
TEXT = re.compile(r"[^\x00-\x1f\x1b\x7f]+")


class Screen:
    def __init__(self):
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.pending = ""
        self.reset()

    def reset(self):
        self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
        self.row = self.column = 0
        self.top, self.bottom = 0, ROWS - 1
        self.wrap = False
        self.saved = (0, 0)

    def line(self, row):
        """Row 1 to 25 as text."""
        return "".join(self.cells[row - 1])

    def contains(self, text):
        return any(text in "".join(cells) for cells in self.cells)

    def dump(self):
        return "\n".join(self.line(r).rstrip() for r in range(1, ROWS + 1))

    def feed(self, data):
        text = self.pending + self.decoder.decode(data)
        self.pending = ""
        at, size = 0, len(text)
        while at < size:
            char = text[at]
            if char == "\x1b":
                if at + 1 >= size:
                    break
                kind = text[at + 1]
                if kind == "[":
                    match = CSI.match(text, at)
                    if not match:
                        if size - at < 64:
                            break
                        at += 2
                        continue
                    self.control_sequence(match.group(1), match.group(2))
                    at = match.end()
                elif kind == "]":
                    match = OSC.match(text, at)
                    if not match:
                        break
                    at = match.end()
                elif kind in "()*+#%":
                    if at + 2 >= size:
                        break
                    at += 3
                else:
                    self.escape(kind)
                    at += 2
            elif char < " " or char == "\x7f":
                self.control(char)
                at += 1
            else:
                match = TEXT.match(text, at)
                self.put(match.group())
                at = match.end()
        self.pending = text[at:]

    def put(self, text):
        while text:
            if self.wrap:
                self.wrap = False
                self.column = 0
                self.line_feed()
            take = min(len(text), COLUMNS - self.column)
            self.cells[self.row][self.column:self.column + take] = text[:take]
            self.column += take
            text = text[take:]
            if self.column == COLUMNS:
                self.column = COLUMNS - 1
                self.wrap = True

    def line_feed(self):
        if self.row == self.bottom:
            self.scroll_up(1)
        elif self.row < ROWS - 1:
            self.row += 1

    def scroll_up(self, count):
        for _ in range(count):
            del self.cells[self.top]
            self.cells.insert(self.bottom, [" "] * COLUMNS)

    def scroll_down(self, count):
        for _ in range(count):
            del self.cells[self.bottom]
            self.cells.insert(self.top, [" "] * COLUMNS)

    def control(self, char):
        if char == "\r":
            self.column = 0
        elif char in "\n\x0b\x0c":
            self.line_feed()
        elif char == "\b":
            self.column = max(0, self.column - 1)
        elif char == "\t":
            self.column = min(COLUMNS - 1, (self.column // 8 + 1) * 8)
        self.wrap = False

    def escape(self, kind):
        if kind == "M":
            if self.row == self.top:
                self.scroll_down(1)
            elif self.row > 0:
                self.row -= 1
        elif kind == "D":
            self.line_feed()
        elif kind == "E":
            self.column = 0
            self.line_feed()
        elif kind == "7":
            self.saved = (self.row, self.column)
        elif kind == "8":
            self.row, self.column = self.saved
        elif kind == "c":
            self.reset()
        self.wrap = False

    def control_sequence(self, parameters, final):
        private = parameters[:1] in ("?", ">", "<", "=")
        numbers = [int(p) if p.isdigit() else 0 for p in parameters.lstrip("?><=").split(";")]
        first = numbers[0]
        count = first or 1
        self.wrap = False
        if private:
            if final in "hl" and first in (47, 1047, 1049):
                self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
            return
        clamp_row = lambda r: max(0, min(ROWS - 1, r))
        clamp_column = lambda c: max(0, min(COLUMNS - 1, c))
        row = self.cells[self.row]
        if final in "Hf":
            self.row = clamp_row(count - 1)
            self.column = clamp_column((numbers[1] if len(numbers) > 1 else 1) - 1 or 0)
        elif final == "A":
            self.row = clamp_row(self.row - count)
        elif final in "Be":
            self.row = clamp_row(self.row + count)
        elif final in "Ca":
            self.column = clamp_column(self.column + count)
        elif final == "D":
            self.column = clamp_column(self.column - count)
        elif final == "E":
            self.row, self.column = clamp_row(self.row + count), 0
        elif final == "F":
            self.row, self.column = clamp_row(self.row - count), 0
        elif final == "d":
            self.row = clamp_row(count - 1)
        elif final in "G`":
            self.column = clamp_column(count - 1)
        elif final == "K":
            start, end = {0: (self.column, COLUMNS), 1: (0, self.column + 1)}.get(first, (0, COLUMNS))
            row[start:end] = [" "] * (end - start)
        elif final == "J":
            if first == 0:
                row[self.column:] = [" "] * (COLUMNS - self.column)
                rows = range(self.row + 1, ROWS)
            elif first == 1:
                row[:self.column + 1] = [" "] * (self.column + 1)
                rows = range(0, self.row)
            else:
                rows = range(ROWS)
            for r in rows:
                self.cells[r] = [" "] * COLUMNS
        elif final in "LM" and self.top <= self.row <= self.bottom:
            for _ in range(count):
                if final == "L":
                    del self.cells[self.bottom]
                    self.cells.insert(self.row, [" "] * COLUMNS)
                else:
                    del self.cells[self.row]
                    self.cells.insert(self.bottom, [" "] * COLUMNS)
        elif final == "@":
            row[self.column:] = ([" "] * count + row[self.column:])[:COLUMNS - self.column]
        elif final == "P":
            row[self.column:] = (row[self.column + count:] + [" "] * count)[:COLUMNS - self.column]
        elif final == "X":
            end = min(COLUMNS, self.column + count)
            row[self.column:end] = [" "] * (end - self.column)
        elif final == "S":
            self.scroll_up(count)
        elif final == "T":
            self.scroll_down(count)
        elif final == "r":
            self.top = clamp_row(count - 1)
            self.bottom = clamp_row((numbers[1] if len(numbers) > 1 and numbers[1] else ROWS) - 1)
            self.row = self.column = 0


# ---------------------------------------------------------------------------------------
# One program in the pseudo-terminal.

class Terminal:
    """Starts argv on a new pty of 80 x 25; standard output goes to `output` if named."""

    def __init__(self, argv, env, cwd, output=None):
        self.screen = Screen()
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
                if output:
                    out = os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(out, 1)
                    os.close(out)
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.pidfd = os.pidfd_open(pid)
        self.output_open = True
        self.rusage = None

    def _read(self, timeout):
        """Takes what came within timeout seconds; False when nothing did."""
        handles = [h for h, open_ in ((self.fd, self.output_open), (self.pidfd, self.rusage is None))
                   if open_]
        if not handles:
            time.sleep(max(0, timeout))
            return False
        ready, _, _ = select.select(handles, [], [], timeout)
        if self.fd in ready:
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:
                data = b""
            if data:
                self.screen.feed(data)
            else:
                self.output_open = False
        if self.pidfd in ready:
            self._reap()
        return bool(ready)

    def _reap(self):
        if self.rusage is None:
            _, status, self.rusage = os.wait4(self.pid, 0)
            self.status = status

    def wait_for(self, predicate, what, timeout):
        """The moment the screen first satisfies predicate."""
        deadline = time.perf_counter() + timeout
        while not predicate(self.screen):
            if self.screen.contains("abgebrochen"):
                raise BenchError(f"the program gave up before {what}:\n{self.screen.dump()}")
            if self.rusage is not None:
                raise BenchError(f"ended ({self.status:#x}) before {what}:\n{self.screen.dump()}")
            left = deadline - time.perf_counter()
            if left <= 0:
                raise BenchError(f"no {what} within {timeout} s:\n{self.screen.dump()}")
            self._read(left)
        return time.perf_counter()

    def wait_for_end(self, timeout):
        deadline = time.perf_counter() + timeout
        while self.rusage is None:
            if time.perf_counter() > deadline:
                raise BenchError("did not end:\n" + self.screen.dump())
            self._read(deadline - time.perf_counter())
        ended = time.perf_counter()
        while self._read(0):
            pass
        return ended

    def drain(self, seconds):
        deadline = time.perf_counter() + seconds
        while (left := deadline - time.perf_counter()) > 0:
            self._read(left)

    def send(self, data):
        os.write(self.fd, data)
        return time.perf_counter()

    def stop(self):
        """Ends the program; its peak resident size in KiB while it ran, None if it had ended.
        (ru_maxrss would count the forked copy of this script before the exec.)"""
        peak = None
        if self.rusage is None:
            peak = self.status_field("VmHWM")
            os.kill(self.pid, signal.SIGKILL)
            self._reap()
        os.close(self.pidfd)
        os.close(self.fd)
        return peak

    def status_field(self, name):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
        raise BenchError(f"no {name} in /proc/{self.pid}/status")

    def context_switches(self):
        """Each time the program went to sleep: a wake-up follows."""
        return self.status_field("voluntary_ctxt_switches")


# ---------------------------------------------------------------------------------------
# One program in a tmux pane of 80 x 25, its screen read with capture-pane.

class TmuxServer:
    """A tmux server of this run's own, with one idle window that keeps its session, and a
    control-mode client of the bench attached to it: commands reach the server without a
    process each (a capture takes a fraction of a millisecond, not the 5-9 ms of a tmux
    process), and the client hears of each pane's output, so a screen is read again as soon
    as it may have changed."""

    def __init__(self):
        self.socket = f"zmt-bench-{os.getpid()}"
        self.run("-f", "/dev/null", "new-session", "-d", "-s", "bench", "-x", str(COLUMNS),
                 "-y", str(ROWS), "sleep 86400")
        for option in (("status", "off"),
                       ("default-size", f"{COLUMNS}x{ROWS}"),
                       ("default-terminal", "tmux-256color")):
            self.run("set-option", "-g", *option)
        self.path = self.run("display-message", "-p", "#{socket_path}").strip()
        self.client = subprocess.Popen(["tmux", "-L", self.socket, "-C", "attach-session", "-t",
                                        "bench"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       bufsize=0)
        self.unread = b""
        self.changed = set()  # panes with output since their last capture
        self.reply()  # the attach's own
        self.tmux("refresh-client", "-C", f"{COLUMNS}x{ROWS}")

    def run(self, *args):
        done = subprocess.run(["tmux", "-L", self.socket, *args], capture_output=True, text=True)
        if done.returncode != 0:
            raise BenchError(f"tmux {args[0]}: {done.stderr.strip()}")
        return done.stdout

    def tmux(self, *args):
        """The command's output, through the control client."""
        self.client.stdin.write(" ".join(map(tmux_quote, args)).encode() + b"\n")
        ok, text = self.reply()
        if not ok:
            raise BenchError(f"tmux {args[0]}: {text.strip()}")
        return text

    def reply(self):
        """The next block of command output: (whether it ended well, its text)."""
        lines = None
        while True:
            line = self.next_line(None)
            if line.startswith(b"%begin"):
                lines = []
            elif lines is not None and line.startswith((b"%end", b"%error")):
                return line.startswith(b"%end"), "".join(l + "\n" for l in lines)
            elif lines is not None:
                lines.append(line.decode(errors="replace"))
            elif line.startswith(b"%exit"):
                raise BenchError("tmux's control client ended: " + line.decode())

    def await_output(self, pane, timeout, also=()):
        """Until the pane has had output since its last capture, one of `also` (file
        descriptors) is readable, or `timeout` seconds have passed."""
        deadline = time.perf_counter() + timeout
        while pane not in self.changed:
            left = deadline - time.perf_counter()
            if left <= 0 or select.select(list(also), [], [], 0)[0]:
                return
            self.next_line(left, also)

    def next_line(self, timeout, also=()):
        """The next line the client sent, notes of output taken in passing; b"" after
        `timeout` (None: none) or when one of `also` is readable."""
        deadline = None if timeout is None else time.perf_counter() + timeout
        while b"\n" not in self.unread:
            left = None if deadline is None else max(0.0, deadline - time.perf_counter())
            ready = select.select([self.client.stdout, *also], [], [], left)[0]
            if self.client.stdout not in ready:
                return b""
            data = os.read(self.client.stdout.fileno(), 1 << 16)
            if not data:
                raise BenchError("tmux's control client ended")
            self.unread += data
        line, self.unread = self.unread.split(b"\n", 1)
        if line.startswith(b"%output "):
            self.changed.add(line.split(b" ", 2)[1].decode())
        return line

    def close(self):
        self.client.stdin.close()
        self.client.wait()
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        # A killed server leaves its socket behind.
        if os.path.exists(self.path):
            os.unlink(self.path)


def tmux_quote(word):
    """The word as tmux's command parser reads it back."""
    if re.fullmatch(r"[A-Za-z0-9_/.,:%@=+-]+", word):
        return word
    return '"' + re.sub(r'([\\"$])', r"\\\1", word) + '"'


class PaneScreen:
    def __init__(self, text):
        lines = text.split("\n")[:ROWS]
        self.lines = [line.ljust(COLUMNS) for line in lines + [""] * (ROWS - len(lines))]

    def line(self, row):
        return self.lines[row - 1]

    def contains(self, text):
        return any(text in line for line in self.lines)

    def dump(self):
        return "\n".join(line.rstrip() for line in self.lines)


class Pane:
    """Starts argv in a new tmux window; standard output goes to `output` if named. The same
    calls as Terminal's."""

    def __init__(self, server, argv, env, cwd, output=None):
        self.server = server
        command = "exec " + " ".join(shlex.quote(a) for a in argv)
        if output:
            command += " > " + shlex.quote(output)
        settings = [f"-e{name}={value}" for name, value in env.items() if name != "TERM"]
        self.started = time.perf_counter()
        pane, pid = server.tmux("new-window", "-d", "-P", "-F", "#{pane_id} #{pane_pid}", "-c",
                                cwd, *settings, command).split()
        self.pane, self.pid = pane, int(pid)
        try:
            self.pidfd = os.pidfd_open(self.pid)
        except ProcessLookupError:
            self.pidfd = None  # ended already
        self.ended = None if self.pidfd is not None else time.perf_counter()
        self.screen = PaneScreen("")

    def _ended(self):
        if self.ended is None and select.select([self.pidfd], [], [], 0)[0]:
            self.ended = time.perf_counter()
        return self.ended is not None

    def capture(self):
        try:
            self.screen = PaneScreen(self.server.tmux("capture-pane", "-p", "-t", self.pane))
        except BenchError:
            pass  # the pane has gone with its program
        return self.screen

    def wait_for(self, predicate, what, timeout):
        deadline = time.perf_counter() + timeout
        while True:
            self.server.changed.discard(self.pane)  # output from now on is seen again
            if predicate(self.capture()):
                return time.perf_counter()
            if self.screen.contains("abgebrochen"):
                raise BenchError(f"the program gave up before {what}:\n{self.screen.dump()}")
            if self._ended():
                raise BenchError(f"ended before {what}:\n{self.screen.dump()}")
            if time.perf_counter() > deadline:
                raise BenchError(f"no {what} within {timeout} s:\n{self.screen.dump()}")
            # Not only the screen may be waited for (a printer file's size): looked at again
            # after a while without output as well.
            self.server.await_output(self.pane, RECHECK_SECONDS, [self.pidfd])

    def wait_for_end(self, timeout):
        if self.ended is None:
            if not select.select([self.pidfd], [], [], timeout)[0]:
                raise BenchError("did not end:\n" + self.capture().dump())
            self.ended = time.perf_counter()
        return self.ended

    def drain(self, seconds):
        time.sleep(seconds)

    def send(self, data):
        self.server.tmux("send-keys", "-t", self.pane, "-H", *(f"{b:02x}" for b in data))
        return time.perf_counter()

    def stop(self):
        peak = None
        if not self._ended():
            peak = Terminal.status_field(self, "VmHWM")
            os.kill(self.pid, signal.SIGKILL)
        if self.pidfd is not None:
            os.close(self.pidfd)
        try:
            self.server.tmux("kill-window", "-t", self.pane)
        except BenchError:
            pass  # the window has gone with its program
        return peak

    def context_switches(self):
        return Terminal.status_field(self, "voluntary_ctxt_switches")


# ---------------------------------------------------------------------------------------
# Files.

def words_line(prefix, length):
    """prefix + words, length bytes without its CR LF."""
    body = prefix + WORDS * (length // len(WORDS) + 1)
    return body[:length]


def write_lines(path, count, length, last_word=None):
    with open(path, "wb") as out:
        for n in range(1, count + 1):
            line = words_line(b"Zeile %05d " % n, length)
            if last_word and n == count:
                line = line[:length // 2] + last_word.encode() + line[length // 2 + len(last_word):]
            out.write(line + b"\r\n")


def write_repeated(path, unit, size):
    chunk = unit * (MIB // len(unit) + 1)
    chunk = chunk[:MIB - MIB % len(unit)]
    with open(path, "wb") as out:
        left = size
        while left > 0:
            out.write(chunk[:left])
            left -= len(chunk)


def write_utf16_lines(path, count, length):
    """Lines of `length` bytes in UTF-16 (LE), CR LF included."""
    with open(path, "wb") as out:
        for n in range(1, count + 1):
            text = words_line(b"Zeile %05d " % n, length // 2 - 2) + b"\r\n"
            out.write(text.decode().encode("utf-16-le"))


class Files:
    def __init__(self, directory, lines, big, long_line):
        self.directory = directory
        self.lines, self.big = lines, big
        self.made = {}
        self.makers = {
            "a": lambda p: write_lines(p, lines, 78),
            "b": lambda p: write_lines(p, lines, 2998),
            "c": lambda p: write_repeated(p, WORDS, long_line),
            "d": lambda p: write_lines(p, lines, 78, LAST_WORD),
            # One line fewer: UTF-16's last line end leaves "\0\n\0" as a line of its own.
            "text_lines": lambda p: write_lines(p, lines - 1, big // lines - 2),
            "utf16": lambda p: write_utf16_lines(p, lines - 1, big // lines),
            "text_line": lambda p: write_repeated(p, WORDS, big),
            "nul": lambda p: write_repeated(p, b"\0", big),
            "byte1": lambda p: write_repeated(p, b"\1", big),
            "crafted": lambda p: write_repeated(p, b"a" * 59 + b"b", big),
        }

    def path(self, name):
        """The file, made when first asked for."""
        if name not in self.made:
            path = os.path.join(self.directory, name.upper() + ".TXT")
            self.makers[name](path)
            self.made[name] = path
        return self.made[name]


# ---------------------------------------------------------------------------------------
# The sides: each runs one round of a case and returns (milliseconds, peak KiB).

class Bench:
    def __init__(self, args, directory, files):
        self.directory, self.files = directory, files
        self.timeout = args.timeout
        self.form, self.server = "pty", None  # or "tmux", with its server
        self.floor = os.path.abspath(os.path.join(args.build, "bench", "bench_floor"))
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
                    "LANG": "C.UTF-8", "HOME": directory, "ZMT_ROM": directory,
                    "ZMT_LPT1": os.path.join(directory, "LPT1.PRN"), "ZMT_LPT2": PIPE_PRINTER,
                    "LESSHISTFILE": "-", "LESSCHARSET": "utf-8"}

    def start(self, argv, output=None):
        if self.form == "tmux":
            return Pane(self.server, argv, self.env, self.directory, output)
        return Terminal(argv, self.env, self.directory, output)

    # --- zmt_list

    def lister(self, binary, name):
        """zmt_list on the file, up to its first page."""
        terminal = self.start([binary, self.files.path(name)])
        shown = terminal.wait_for(
            lambda s: "00001:001" in s.line(2) and "[ENDE]" in s.line(25), "first page",
            self.timeout)
        return terminal, shown

    def lister_start(self, binary, name):
        terminal, shown = self.lister(binary, name)
        return (shown - terminal.started) * 1000, terminal.stop()

    def lister_keys(self, binary, name, keys, indicator):
        terminal, _ = self.lister(binary, name)
        sent = terminal.send(keys)
        done = terminal.wait_for(lambda s: indicator in s.line(2), indicator, self.timeout)
        return (done - sent) * 1000, terminal.stop()

    def lister_search(self, binary, name, text, found):
        terminal, _ = self.lister(binary, name)
        sent = self.start_search(terminal, text)
        if found:
            done = terminal.wait_for(lambda s: found in s.line(2) and "[ENDE]" in s.line(25),
                                     "found line", self.timeout)
        else:
            done = terminal.wait_for(lambda s: s.contains("nicht gefunden"), "not found",
                                     self.timeout)
        return (done - sent) * 1000, terminal.stop()

    def lister_print(self, binary, name):
        """Print to LPT1, a file: done when the file has all of it and the page stands again."""
        printer = self.env["ZMT_LPT1"]
        size = os.path.getsize(self.files.path(name))
        if os.path.exists(printer):
            os.unlink(printer)
        return self.lister_print_on(binary, name, b"1",
                                    lambda: os.path.exists(printer)
                                    and os.path.getsize(printer) >= size)

    def lister_print_to_pipe(self, binary, name):
        """Print to LPT2, a command's pipe: done when the page stands again."""
        return self.lister_print_on(binary, name, b"2", lambda: True)

    def lister_print_on(self, binary, name, port_key, printed):
        terminal, _ = self.lister(binary, name)
        terminal.send(b"D")
        terminal.wait_for(lambda s: s.contains("Ausgabeger"), "printer box", self.timeout)
        sent = terminal.send(port_key)
        done = terminal.wait_for(
            lambda s: not s.contains("Ausgabeger") and not s.contains("ausgedruckt")
            and "[ENDE]" in s.line(25) and printed(), "end of the print", self.timeout)
        return (done - sent) * 1000, terminal.stop()

    def lister_search_starts(self, binary, name, starts, first=1):
        """A search not found from each of lines 1 to `starts`, from line `first` on and round
        to it again, each followed by one from line 1: by start line, the first's time over
        the second's. b's lines are 3000 bytes long, so each start lies at another offset in
        its page; the search from line 1 right after measures the same spell of the machine."""
        terminal, _ = self.lister(binary, name)
        ratios = {}
        for line in list(range(first, starts + 1)) + list(range(1, first)):
            # PgDn goes 20 lines down.
            terminal.send(PAGE_DOWN * ((line - 1) // 20) + DOWN * ((line - 1) % 20))
            terminal.wait_for(lambda s: "%05d:001" % line in s.line(2), "start line",
                              self.timeout)
            from_line = self.lister_search_here(terminal)
            terminal.send(HOME)
            terminal.wait_for(lambda s: "00001:001" in s.line(2), "line 1", self.timeout)
            ratios[line] = from_line / self.lister_search_here(terminal)
        terminal.stop()
        return [ratios[line] for line in range(1, starts + 1)]

    def start_search(self, terminal, text):
        """Types the search text into its box: when Enter went to the lister."""
        terminal.send(b"S")
        terminal.wait_for(lambda s: s.contains("Bitte geben Sie den Suchtext ein"), "search box",
                          self.timeout)
        terminal.send(text.encode())
        terminal.wait_for(lambda s: s.contains(text), "search text", self.timeout)
        return terminal.send(b"\r")

    def lister_search_here(self, terminal):
        """Milliseconds of a search not found from the line shown first, back on the page."""
        sent = self.start_search(terminal, ABSENT)
        done = terminal.wait_for(lambda s: s.contains("nicht gefunden"), "not found",
                                 self.timeout)
        terminal.send(b"\x1b")
        terminal.wait_for(lambda s: "[ENDE]" in s.line(25), "page again", self.timeout)
        return (done - sent) * 1000

    # --- less

    def less(self, name):
        first = self.first_text(name)
        terminal = self.start([LESS, "-I", self.files.path(name)])
        shown = terminal.wait_for(lambda s: s.line(1).startswith(first) and s.line(25).strip(),
                                  "less's first page", self.timeout)
        return terminal, shown

    def first_text(self, name):
        with open(self.files.path(name), "rb") as f:
            return f.read(12).decode()

    def less_start(self, name):
        terminal, shown = self.less(name)
        return (shown - terminal.started) * 1000, terminal.stop()

    def less_end(self, name):
        terminal, _ = self.less(name)
        sent = terminal.send(b"G")
        done = terminal.wait_for(lambda s: "(END)" in s.line(25), "(END)", self.timeout)
        return (done - sent) * 1000, terminal.stop()

    def less_pages(self, name, count):
        terminal, _ = self.less(name)
        top = b"Zeile %05d " % (1 + count * (ROWS - 1))
        sent = terminal.send(PAGE_DOWN * count)
        done = terminal.wait_for(lambda s: s.line(1).startswith(top.decode()), "less's page",
                                 self.timeout)
        return (done - sent) * 1000, terminal.stop()

    def less_search(self, name, text, found):
        terminal, _ = self.less(name)
        terminal.send(b"/" + text.encode())
        terminal.wait_for(lambda s: text in s.line(25), "less's search prompt", self.timeout)
        sent = terminal.send(b"\r")
        if found:
            done = terminal.wait_for(lambda s: any(text in s.line(r) for r in range(1, ROWS)),
                                     "less's found line", self.timeout)
        else:
            done = terminal.wait_for(lambda s: "Pattern not found" in s.line(25),
                                     "Pattern not found", self.timeout)
        return (done - sent) * 1000, terminal.stop()

    # --- processes that end by themselves

    def process(self, argv, output=None):
        terminal = self.start(argv, output)
        ended = terminal.wait_for_end(self.timeout)
        return (ended - terminal.started) * 1000, terminal.stop()

    def floor_lines(self, name):
        return self.process([self.floor, "lines", self.files.path(name)])

    def floor_search(self, name, text):
        return self.process([self.floor, "search", text, self.files.path(name)])

    def grep(self, name, text):
        return self.process(["/usr/bin/grep", "-c", "-F", "-i", text, self.files.path(name)])

    def to_pipe(self, argv):
        return self.process(["/bin/sh", "-c", " ".join(argv) + " " + PIPE_PRINTER])

    def to_printer_file(self, argv):
        return self.process(argv, output=self.env["ZMT_LPT1"])

    # --- idle

    def idle(self, start, seconds):
        """Wake-ups a second while nothing happens, then how soon a key is answered."""
        terminal, _ = start()
        terminal.drain(0.3)
        before = terminal.context_switches()
        terminal.drain(seconds)
        wakeups = (terminal.context_switches() - before) / seconds
        return wakeups, terminal


# ---------------------------------------------------------------------------------------
# Cases.

class Case:
    """One thing the user waits for; sides maps a side's name to a run of it."""

    def __init__(self, name, lister, peers, goal=None, relative_to=None, no_slower=False):
        self.name, self.lister, self.peers = name, lister, peers
        self.goal, self.relative_to = goal, relative_to
        self.no_slower = no_slower  # than the first build listed
        self.form = "pty"

    def in_tmux(self):
        """The same case with the program and its peers in tmux panes."""
        twin = Case(self.name + " (tmux)", self.lister, self.peers, self.goal,
                    self.relative_to and (self.relative_to[0] + " (tmux)", self.relative_to[1]),
                    self.no_slower)
        twin.form = "tmux"
        return twin


def make_cases(bench, lines, pages, big_label, heavy):
    b = bench
    # less keeps a line whole: on c it takes seconds to start and 40 s and 4 GiB to search.
    less_on = lambda name: name != "c" or heavy
    cases = []
    for name in "abc":
        cases.append(Case(f"start-up to the first page, {name}",
                          lambda binary, n=name: b.lister_start(binary, n),
                          {"read+memchr": lambda n=name: b.floor_lines(n)}
                          | ({"less": lambda n=name: b.less_start(n)} if less_on(name) else {}),
                          goal=("read+memchr", {"a": 1.5, "b": 1.2, "c": 1.15}[name])))
    last = "%05d:001" % lines
    for name in "ab":
        cases.append(Case(f"End, {name}", lambda binary, n=name: b.lister_keys(binary, n, END, last),
                          {"less G": lambda n=name: b.less_end(n)}, no_slower=True))
    for name in "abc":
        cases.append(Case(f"search, not found, {name}",
                          lambda binary, n=name: b.lister_search(binary, n, ABSENT, None),
                          {"grep -c -F -i": lambda n=name: b.grep(n, ABSENT),
                           "SIMD floor": lambda n=name: b.floor_search(n, ABSENT)}
                          | ({"less /": lambda n=name: b.less_search(n, ABSENT, None)}
                             if less_on(name) else {}),
                          goal={"a": ("grep -c -F -i", 1.2)}.get(name, ("SIMD floor", 1.5))))
    cases.append(Case("search, finds the last line, d",
                      lambda binary: b.lister_search(binary, "d", LAST_WORD.lower(), last),
                      {"grep -c -F -i": lambda: b.grep("d", LAST_WORD.lower()),
                       "less /": lambda: b.less_search("d", LAST_WORD, True)},
                      goal=("grep -c -F -i", 1.2)))
    target = "%05d:001" % (1 + pages * 20)
    cases.append(Case(f"{pages} PgDn at once, a",
                      lambda binary: b.lister_keys(binary, "a", PAGE_DOWN * pages, target),
                      {"less": lambda: b.less_pages("a", pages)}, no_slower=True))
    for name in "ab":
        cases.append(Case(f"print to a file, {name}", lambda binary, n=name: b.lister_print(binary, n),
                          {"cat": lambda n=name: b.to_printer_file(["/bin/cat", b.files.path(n)]),
                           "one write a line": lambda n=name: b.to_printer_file(
                               [b.floor, "write-lines", b.files.path(n)])},
                          goal=("one write a line", 1.3)))
    cases.append(Case(f"print to {PIPE_PRINTER[1:]}, a",
                      lambda binary: b.lister_print_to_pipe(binary, "a"),
                      {"one write a line": lambda: b.to_pipe([b.floor, "write-lines",
                                                              b.files.path("a")])},
                      goal=("one write a line", 1.5)))
    # Bytes the page drops, and a line made to trip a matcher: each beside text of its size.
    labels = {"text_lines": "text lines", "utf16": "UTF-16 lines", "text_line": "one text line",
              "nul": "one line of NULs"}
    same_size_text = {"utf16": "text_lines", "nul": "text_line"}
    for name, label in labels.items():
        text = same_size_text.get(name)
        cases.append(Case(f"start-up, {label}, {big_label}",
                          lambda binary, n=name: b.lister_start(binary, n),
                          {"read+memchr": lambda n=name: b.floor_lines(n)},
                          relative_to=text and (f"start-up, {labels[text]}, {big_label}", 2)))
    for name, label in (("nul", "NULs"), ("byte1", "byte 1")):
        cases.append(Case(f"redraw (Right) over a line of {label}, {big_label}",
                          lambda binary, n=name: b.lister_keys(binary, n, RIGHT, "00001:009"),
                          {"read+memchr": lambda n=name: b.floor_lines(n)},
                          goal=("read+memchr", 3)))
    cases.append(Case(f"search, not found, one text line, {big_label}",
                      lambda binary: b.lister_search(binary, "text_line", ABSENT, None),
                      {"grep -c -F -i": lambda: b.grep("text_line", ABSENT)}))
    cases.append(Case(f"search a x 60 in (a x 59 + b) repeated, {big_label}",
                      lambda binary: b.lister_search(binary, "crafted", "a" * 60, None),
                      {"grep -c -F -i": lambda: b.grep("crafted", "a" * 60)},
                      relative_to=(f"search, not found, one text line, {big_label}", 2)))
    return cases


# ---------------------------------------------------------------------------------------
# Running and reporting.

def figures(values):
    return min(values), statistics.median(values), max(values)


def built_commit(commit):
    """zmt_list as of the commit, built from its tree alone."""
    repository = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    revision = subprocess.run(["git", "-C", repository, "rev-parse", "--short", commit + "^{commit}"],
                              capture_output=True, text=True)
    if revision.returncode != 0:
        raise BenchError(f"no commit {commit}: {revision.stderr.strip()}")
    place = os.path.join("/tmp/zmt-bench-builds", revision.stdout.strip())
    binary = os.path.join(place, "build", "src", "zmt_list")
    if not os.access(binary, os.X_OK):
        source = os.path.join(place, "src")
        shutil.rmtree(place, ignore_errors=True)
        os.makedirs(source)
        print(f"building {commit} in {place}", file=sys.stderr)
        archive = subprocess.Popen(["git", "-C", repository, "archive", commit],
                                   stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", source], stdin=archive.stdout, check=True)
        archive.wait()
        subprocess.run(["cmake", "-S", source, "-B", os.path.join(place, "build"),
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", os.path.join(place, "build"), "-j6", "--target",
                        "zmt_list"], check=True, stdout=subprocess.DEVNULL)
    return binary


def run(args):
    # Eight characters: the lister names its file in DOS form.
    directory = tempfile.mkdtemp(prefix="")
    bench = []
    try:
        return run_in(args, directory, bench)
    finally:
        for made in bench:
            if made.server:
                made.server.close()
        shutil.rmtree(directory, ignore_errors=True)


def run_in(args, directory, made):
    if args.smoke:
        lines, pages, big, long_line, rounds, idle_seconds = 300, 5, MIB, 4 * MIB, 1, 0.5
    else:
        lines, pages, rounds, idle_seconds = 32766, 200, args.rounds, 3.0
        big = (1 << 30) if args.heavy else 64 * MIB
        long_line = 200 * MIB
    big_label = f"{big // MIB} MiB"
    files = Files(directory, lines, big, long_line)
    bench = Bench(args, directory, files)
    made.append(bench)
    builds = [(name, built_commit(binary[1:]) if binary.startswith("@") else os.path.abspath(binary))
              for name, binary in
              args.list or [("zmt_list", os.path.join(args.build, "src", "zmt_list"))]]
    for _, binary in builds:
        if not os.access(binary, os.X_OK):
            raise BenchError(f"no program {binary}")
    if not os.access(bench.floor, os.X_OK):
        raise BenchError(f"no {bench.floor}: build with -DZMT_BENCHMARKS=ON")
    cases = make_cases(bench, lines, pages, big_label, args.heavy)
    if "tmux" in args.forms:
        if not shutil.which("tmux"):
            raise BenchError("no tmux: run with --forms pty")
        bench.server = TmuxServer()
        cases = (cases if "pty" in args.forms else []) + [case.in_tmux() for case in cases]
    cases = [c for c in cases if not args.only or args.only in c.name]
    if not os.access(LESS, os.X_OK):
        print(f"no {LESS}: its sides are left out", file=sys.stderr)
        for case in cases:
            case.peers = {name: run for name, run in case.peers.items() if "less" not in name}

    # side name -> run, per case; the builds first.
    results = {c.name: {} for c in cases}
    sides = {}
    for case in cases:
        sides[case.name] = [(name, lambda c=case, bin=binary: c.lister(bin)) for name, binary in builds]
        sides[case.name] += list(case.peers.items())
        for side, _ in sides[case.name]:
            results[case.name][side] = []
    print(f"files in {directory}; {rounds} rounds, sides interleaved in each", file=sys.stderr)
    for round_number in range(rounds):
        for case in cases:
            bench.form = case.form
            order = sides[case.name]
            shift = round_number % len(order)
            for side, runner in order[shift:] + order[:shift]:
                results[case.name][side].append(runner())
        print(f"round {round_number + 1} done at {time.strftime('%H:%M:%S')}", file=sys.stderr)

    bench.form = "pty"
    idle = measure_idle(bench, builds, idle_seconds) if not args.only else {}
    bench.form = args.forms[-1]  # the spread where the goal is set: tmux when measured
    starts, spread_rounds = (4, rounds) if args.smoke else (SPREAD_STARTS,
                                                            max(rounds, SPREAD_ROUNDS))
    spread = measure_spread(bench, builds, starts, spread_rounds) \
        if not args.only or args.only in "spread" else {}
    report(cases, builds, results, idle, rounds, (spread, starts, spread_rounds))
    return 0


def measure_idle(bench, builds, seconds):
    rows = {}
    starts = [(name, lambda bin=binary: bench.lister(bin, "a")) for name, binary in builds]
    if os.access(LESS, os.X_OK):
        starts.append(("less", lambda: bench.less("a")))
    for name, start in starts:
        wakeups, terminal = bench.idle(start, seconds)
        if name == "less":
            sent = terminal.send(b" ")
            done = terminal.wait_for(lambda s: s.line(1).startswith("Zeile 00025"), "page",
                                     bench.timeout)
        else:
            sent = terminal.send(PAGE_DOWN)
            done = terminal.wait_for(lambda s: "00021:001" in s.line(2), "page", bench.timeout)
        terminal.stop()
        rows[name] = (wakeups, (done - sent) * 1000)
    return rows


def measure_spread(bench, builds, starts, rounds):
    """Per build: the highest and the lowest of the median ratios of a search of b from each
    start line to one from line 1 right after it, builds interleaved in each round. A start
    that costs more costs it in every run, while this machine has slow spells (of seconds, a
    third slower) that come and go: the search beside it shares the spell, and each round
    begins at another line."""
    ratios = {name: [] for name, _ in builds}
    for round_number in range(rounds):
        first = 1 + round_number * starts // rounds
        for name, binary in builds:
            ratios[name].append(bench.lister_search_starts(binary, "b", starts, first))
        print(f"spread round {round_number + 1} done at {time.strftime('%H:%M:%S')}",
              file=sys.stderr)
    spread = {}
    for name, rows in ratios.items():
        medians = [statistics.median(row[start] for row in rows) for start in range(starts)]
        spread[name] = (max(medians), min(medians), medians.index(max(medians)) + 1)
    return spread


def report(cases, builds, results, idle, rounds, spread_measured):
    spread, starts, spread_rounds = spread_measured
    print(f"\nzmt_list in a pty and in tmux panes (cases marked so) of {COLUMNS} x {ROWS}, "
          f"{rounds} rounds, sides interleaved; "
          "times in ms (min / median / max), peak resident size in MiB")
    medians = {}
    for case in cases:
        print(f"\n{case.name}")
        for side, runs in results[case.name].items():
            low, middle, high = figures([ms for ms, _ in runs])
            peaks = [kib for _, kib in runs if kib is not None]
            peak = f"{max(peaks) / 1024:7.1f} MiB" if peaks else ""
            medians[(case.name, side)] = middle
            print(f"  {side:<20} {low:9.1f} {middle:9.1f} {high:9.1f}   {peak}")
        for build, _ in builds:
            own = medians[(case.name, build)]
            ratios = [f"{own / medians[(case.name, peer)]:.2f}x {peer}" for peer in case.peers
                      if medians[(case.name, peer)] > 0]
            print(f"  {build}: " + ", ".join(ratios))

    # One markdown table: each build's median and its ratio; whether the last one listed
    # meets the goal.
    names = [build for build, _ in builds]
    print("\n| case | beside it | " + " | ".join(f"{name} | ratio" for name in names)
          + f" | goal | {names[-1]} meets it |")
    print("| --- " * (2 * len(names) + 4) + "|")
    for case in cases:
        if case.relative_to:
            other, limit = case.relative_to
            peer_text = f"zmt_list, {other}"
            peers = [medians.get((other, name)) for name in names]
        elif case.goal or case.peers:
            peer = case.goal[0] if case.goal else next(iter(case.peers))
            peer_text = f"{peer} {medians[(case.name, peer)]:.1f} ms"
            peers = [medians[(case.name, peer)]] * len(names)
            limit = case.goal[1] if case.goal else None
        else:  # its only peer is missing on this machine
            peer_text, peers, limit = "-", [None] * len(names), None
        ratios = [medians[(case.name, name)] / p if p else None for name, p in zip(names, peers)]
        cells = " | ".join(f"{medians[(case.name, name)]:.1f} ms | "
                           + (f"{ratio:.2f}x" if ratio is not None else "-")
                           for name, ratio in zip(names, ratios))
        goal = f"≤ {limit}x | {'yes' if ratios[-1] is not None and ratios[-1] <= limit else 'no'}" \
            if limit else " | "
        if case.no_slower and len(names) > 1:
            # Within the noise of a loaded machine: a tenth, and half a millisecond at least.
            first, last = medians[(case.name, names[0])], medians[(case.name, names[-1])]
            slack = max(0.1 * first, 0.5)
            goal = f"≤ {names[0]} + 10 % (0.5 ms) | {'yes' if last <= first + slack else 'no'}"
        print(f"| {case.name} | {peer_text} | {cells} | {goal} |")
    if cases:
        peaks = [max((kib for runs in results.values() for _, kib in runs[name]), default=0)
                 / 1024 for name in names]
        print("| peak resident size, every case | | "
              + " | ".join(f"{p:.1f} MiB | " for p in peaks)
              + f" | < 8 MiB | {'yes' if peaks[-1] < 8 else 'no'} |")
    if spread:
        cells = " | ".join(f"{spread[name][0]:.2f} / {spread[name][1]:.2f} (highest from line "
                           f"{spread[name][2]}) | {spread[name][0] / spread[name][1]:.2f}x"
                           for name in names)
        highest, lowest, _ = spread[names[-1]]
        print(f"| search, not found, b, from each of lines 1 to {starts} ÷ one from line "
              f"1 right after ({spread_rounds} rounds): highest ÷ lowest | | {cells} | ≤ 1.15x | "
              f"{'yes' if highest <= 1.15 * lowest else 'no'} |")
    if idle:
        less = f"less {idle['less'][0]:.1f} ({idle['less'][1]:.1f} ms)" if "less" in idle else ""
        cells = " | ".join(f"{idle[name][0]:.1f} ({idle[name][1]:.1f} ms) | " for name in names)
        print(f"| idle: wake-ups a second (a key answered in) | {less} | {cells} | 0 | "
              f"{'yes' if idle[names[-1]][0] == 0 else 'no'} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build directory (default: build)")
    parser.add_argument("--list", action="append", type=lambda v: tuple(v.split("=", 1)),
                        metavar="NAME=BINARY", help="a build of zmt_list to measure")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--forms", type=lambda v: v.split(","), default=["pty", "tmux"],
                        metavar="pty,tmux", help="where the programs run (default: both)")
    parser.add_argument("--heavy", action="store_true", help="1 GiB files for the byte cases")
    parser.add_argument("--only", metavar="WORD", help="only the cases whose name holds WORD")
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds a state may take")
    parser.add_argument("--smoke", action="store_true",
                        help="once, on small files: every screen state is reached")
    args = parser.parse_args()
    try:
        return run(args)
    except BenchError as error:
        print(f"terminal_bench: {error}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
