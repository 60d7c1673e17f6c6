"""What every end-to-end check in tmux shares: one wait setting, a private tmux server
whose pane keeps its shell until the check has read what the program left, waits on
conditions, and the wrapper that turns any failure into one FAILED line.

Every wait and every tmux call is bounded by WAIT_SECONDS: the number of seconds in
the environment variable QUAF_E2E_WAIT, 10 when it is not set. The build raises it
for sanitizer runs; raise it by hand on a heavily loaded machine. A check that passes
never waits that long: it goes on as soon as what it waits for is there.
"""

import os
import shlex
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = float(os.environ.get("QUAF_E2E_WAIT") or 10)


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def wait_for(source, predicate, what):
    """Polls source() until predicate(value) holds and returns the value; fails after
    WAIT_SECONDS with what was last seen."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        value = source()
        if predicate(value):
            return value
        if time.monotonic() > deadline:
            seen = "\n".join(value[-25:]) if isinstance(value, list) and all(
                isinstance(row, str) for row in value) else repr(value)
            raise CheckFailed("timed out after %g s waiting for %s; last seen:\n%s" % (WAIT_SECONDS, what, seen))
        time.sleep(0.01)


def wait_until_right(source, problems, what):
    """Polls source() until problems(value) gives no problem (a list of texts) and returns
    the value; fails after WAIT_SECONDS naming the problems last seen. For checks of a
    whole picture, which the terminal may still be drawing when first read."""
    found = []

    def right(value):
        found[:] = problems(value)
        return not found

    try:
        return wait_for(source, right, what)
    except CheckFailed:
        raise CheckFailed("%s:\n%s" % (what, "\n".join(found)))


class TmuxServer:
    """A private tmux server (its own socket and scratch directory) with one 80x25 pane.

    start() runs a shell script in the pane. When the script is done the pane's shell
    stays (it reads and drops lines until the server goes): tmux throws away what a
    program wrote last if the pane's process ends before tmux has read it, so the pane
    must outlive the program until the check has read the screen. Use it as a context
    manager, or call close(), so that the server and its directory always go."""

    def __init__(self, check):
        self.directory = tempfile.TemporaryDirectory(prefix="quaf-e2e-")
        self.socket = "quaf-e2e-%s-%d" % (check, os.getpid())
        self.config = os.path.join(self.directory.name, "tmux.conf")
        with open(self.config, "w") as out:
            out.write("set -s escape-time 0\nset -g status off\nset -g remain-on-exit on\n")

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def start(self, term, lang, script, arguments, ready=None, size=(80, 25), env=()):
        """Runs `script` (sh, with `arguments` as $1...) under TERM=term and LANG=lang and
        the NAME=value settings of `env`, in a pane of `size` (columns, rows); then waits
        for ready() when given. A failure closes the server."""
        try:
            keep_shell = "; while read -r _; do :; done"
            command = (["env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "ESCDELAY", "TERM=" + term, "LANG=" + lang] +
                       list(env) + ["sh", "-c", script + keep_shell, "sh"] + list(arguments))
            self.tmux("-f", self.config, "new-session", "-d", "-s", "e2e", "-x", str(size[0]), "-y", str(size[1]),
                      " ".join(shlex.quote(part) for part in command))
            if ready:
                ready()
        except BaseException:
            self.close()
            raise

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def tmux(self, *arguments):
        try:
            result = subprocess.run(["tmux", "-L", self.socket] + list(arguments), capture_output=True, text=True,
                                    timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise CheckFailed("tmux %s took longer than %g s" % (" ".join(arguments), WAIT_SECONDS))
        if result.returncode != 0:
            raise CheckFailed("tmux %s failed: %s" % (" ".join(arguments), result.stderr.strip()))
        return result.stdout

    def keys(self, *names):
        self.tmux("send-keys", "-t", "e2e", *names)

    def literal(self, text):
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def raw(self, data):
        self.tmux("send-keys", "-t", "e2e", "-H", *["%02x" % byte for byte in data])

    def display(self, format):
        return self.tmux("display", "-p", "-t", "e2e", format).strip()

    def screen(self, history=False):
        """The pane's rows; with `history` also those scrolled off the top."""
        return self.tmux("capture-pane", "-p", "-t", "e2e", *(["-S", "-"] if history else [])).split("\n")[:-1]

    def styled_text(self):
        """capture-pane -e: the rows with their escape sequences, without the last newline."""
        return self.tmux("capture-pane", "-p", "-e", "-t", "e2e")[:-1]

    def styled_screen(self):
        """The pane's rows as cells (char, fg, bg, bold, reverse, faint) (see parse_styled)."""
        return parse_styled(self.styled_text())

    def glyph_screen(self):
        """The pane's rows with the cells of the alternate character set as their glyphs."""
        return glyph_rows(self.styled_text())

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))

    def shows(self, test, what, history=False, height=25, how=None):
        """Waits until the screen (at least `height` rows; its cells or glyph rows when `how`
        is "styled" or "glyphs") passes test(rows); returns the rows."""
        capture = {"styled": self.styled_screen, "glyphs": self.glyph_screen}.get(how, lambda: self.screen(history))
        return wait_for(capture, lambda rows: len(rows) >= height and test(rows), what)

    def file_text(self, path):
        """The text of the file `path`, empty while it is not there."""
        try:
            with open(path, encoding="utf-8", errors="replace") as text:
                return text.read()
        except FileNotFoundError:
            return ""

    def close(self):
        try:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True, timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            pass
        self.directory.cleanup()


def parse_styled(text):
    """capture-pane -e output -> rows of (char, fg, bg, bold, reverse, faint); colours as 0-15, None =
    default; faint is dim or underline (how a terminal without dim shows dim text)."""
    rows = []
    fg = bg = None
    bold = reverse = dim = underline = False
    for line in text.split("\n"):
        row = []
        i = 0
        while i < len(line):
            if line.startswith("\x1b[", i):
                end = line.index("m", i)
                codes = [int(c) if c else 0 for c in line[i + 2:end].split(";")]
                j = 0
                while j < len(codes):
                    c = codes[j]
                    if c == 0:
                        fg = bg = None
                        bold = reverse = dim = underline = False
                    elif c == 1:
                        bold = True
                    elif c == 2:
                        dim = True
                    elif c == 22:
                        bold = dim = False
                    elif c == 4:
                        underline = True
                    elif c == 24:
                        underline = False
                    elif c == 7:
                        reverse = True
                    elif c == 27:
                        reverse = False
                    elif 30 <= c <= 37:
                        fg = c - 30
                    elif 90 <= c <= 97:
                        fg = c - 90 + 8
                    elif c == 39:
                        fg = None
                    elif 40 <= c <= 47:
                        bg = c - 40
                    elif 100 <= c <= 107:
                        bg = c - 100 + 8
                    elif c == 49:
                        bg = None
                    elif c in (38, 48) and j + 2 < len(codes) and codes[j + 1] == 5:
                        if c == 38:
                            fg = codes[j + 2]
                        else:
                            bg = codes[j + 2]
                        j += 2
                    j += 1
                i = end + 1
            else:
                row.append((line[i], fg, bg, bold, reverse, dim or underline))
                i += 1
        rows.append(row)
    return rows


# The glyphs of the VT100 alternate character set, by the letter that selects each.
ALTERNATE_GLYPHS = dict(zip("lqkxmjtuwvn-.+,ha0gf~yz{}`", "┌─┐│└┘├┤┬┴┼↑↓→←░▒█±°·≤≥π£◆"))


def glyph_rows(text):
    """capture-pane -e output -> rows of text, the cells tmux holds in the alternate character set
    (between SO and SI, which may span lines) shown as the glyphs a terminal draws for them."""
    rows = []
    alternate = False
    for line in text.split("\n"):
        row = []
        i = 0
        while i < len(line):
            if line.startswith("\x1b[", i):
                i = line.index("m", i) + 1
            elif line[i] in "\x0e\x0f":
                alternate = line[i] == "\x0e"
                i += 1
            else:
                row.append(ALTERNATE_GLYPHS.get(line[i], "?") if alternate else line[i])
                i += 1
        rows.append("".join(row))
    return rows


def run_check(check, *arguments):
    """Runs one check and gives the exit status: 0 when it passed, 1 when it failed,
    with one FAILED line saying why."""
    try:
        check(*arguments)
    except (CheckFailed, OSError, subprocess.SubprocessError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("passed")
    return 0
