#!/usr/bin/python3
"""End-to-end checks of the terminal layer in a real terminal emulator (tmux).

Usage: terminal_e2e.py APP CHECK

Runs APP (terminal_e2e_app) in a private tmux server, types keys with send-keys,
injects SGR and X10 mouse reports as raw bytes, and reads what the program logged
and what tmux shows (capture-pane, with -e for colours). Every wait is bounded and
the server is always killed, so a failing check ends instead of hanging.
"""

import os
import shlex
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 5.0


class CheckFailed(Exception):
    pass


class Pane:
    """One tmux server with one 80x25 window running the test program."""

    def __init__(self, app, check, term, lang="C.UTF-8", shell_command=None):
        self.directory = tempfile.TemporaryDirectory(prefix="quaf-e2e-")
        self.socket = "quaf-e2e-%s-%d" % (check, os.getpid())
        self.log_path = os.path.join(self.directory.name, "events.log")
        config = os.path.join(self.directory.name, "tmux.conf")
        with open(config, "w") as out:
            out.write("set -s escape-time 0\nset -g status off\nset -g remain-on-exit on\n")
        # The shell around the program logs its exit status (tmux does not always report it).
        command = ["env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "ESCDELAY", "TERM=" + term, "LANG=" + lang,
                   "sh", "-c", '"$@"; echo "STATUS $?" >> "$2"', "sh", app, self.log_path]
        if shell_command:
            command.append(shell_command)
        self.tmux("-f", config, "new-session", "-d", "-s", "e2e", "-x", "80", "-y", "25",
                  " ".join(shlex.quote(part) for part in command))
        ready = self.wait_for(lambda lines: lines and lines[0].startswith("READY"), "the program to start")
        self.ready = ready[0]

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-L", self.socket] + list(arguments), capture_output=True, text=True,
                                timeout=WAIT_SECONDS)
        if result.returncode != 0:
            raise CheckFailed("tmux %s failed: %s" % (" ".join(arguments), result.stderr.strip()))
        return result.stdout

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8") as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_for(self, predicate, what, source=None):
        """Polls the log (or another source) until predicate holds; fails after WAIT_SECONDS."""
        source = source or self.log
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            value = source()
            if predicate(value):
                return value
            if time.monotonic() > deadline:
                raise CheckFailed("timed out waiting for %s; last seen:\n%s" % (what, "\n".join(value[-15:])
                                                                                if isinstance(value, list) else value))
            time.sleep(0.01)

    def events_after(self, count, wanted, what):
        """Waits until the log holds `wanted` more lines than `count`; returns the new lines."""
        lines = self.wait_for(lambda lines: len(lines) >= count + wanted, what)
        return lines[count:]

    def keys(self, *names):
        self.tmux("send-keys", "-t", "e2e", *names)

    def literal(self, text):
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def raw(self, data):
        self.tmux("send-keys", "-t", "e2e", "-H", *["%02x" % byte for byte in data])

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "e2e").split("\n")

    def styled_screen(self):
        return parse_styled(self.tmux("capture-pane", "-p", "-e", "-t", "e2e"))

    def glyph_screen(self):
        """The rows with cells of the alternate character set shown as their glyphs."""
        return glyph_rows(self.tmux("capture-pane", "-p", "-e", "-t", "e2e"))

    def flags(self):
        return self.tmux("display", "-p", "-t", "e2e",
                         "#{alternate_on} #{keypad_flag} #{mouse_button_flag} #{mouse_sgr_flag}").strip()

    def finish(self):
        """Ends the program with F12 and checks that it left cleanly (exit status 0)."""
        self.keys("F12")
        lines = self.wait_for(lambda lines: lines and lines[-1].startswith("STATUS"), "the program to end")
        if lines[-2:] != ["EXIT", "STATUS 0"]:
            raise CheckFailed("the program did not end cleanly: %r\n%s" % (lines[-2:], "\n".join(self.screen())))

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True, timeout=WAIT_SECONDS)
        self.directory.cleanup()


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


# ---------------------------------------------------------------------------------------------
# Keys: every key of the menus and the status line, and those the views and the editor use.
# (tmux key name, expected key code, expected shift state or None for "any").

SHIFT, CTRL, ALT = 0x0002, 0x0004, 0x0008

KEYS = [
    ("F1", 0x3B00, 0), ("F2", 0x3C00, 0), ("F3", 0x3D00, 0), ("F4", 0x3E00, 0), ("F5", 0x3F00, 0),
    ("F6", 0x4000, 0), ("F7", 0x4100, 0), ("F8", 0x4200, 0), ("F9", 0x4300, 0), ("F10", 0x4400, 0),
    ("S-F1", 0x5400, SHIFT), ("S-F6", 0x5900, SHIFT), ("S-F10", 0x5D00, SHIFT),
    ("C-F1", 0x5E00, CTRL), ("C-F5", 0x6200, CTRL), ("C-F10", 0x6700, CTRL),
    ("M-F1", 0x6800, ALT), ("M-F3", 0x6A00, ALT), ("M-F10", 0x7100, ALT),
    ("M-n", 0x3100, ALT), ("M-t", 0x1400, ALT), ("M-l", 0x2600, ALT), ("M-p", 0x1900, ALT), ("M-x", 0x2D00, ALT),
    ("M-f", 0x2100, ALT), ("M-e", 0x1200, ALT), ("M-s", 0x1F00, ALT), ("M-o", 0x1800, ALT), ("M-w", 0x1100, ALT),
    ("M-h", 0x2300, ALT), ("M-X", 0x2D00, ALT),
    ("M-1", 0x7800, ALT), ("M-5", 0x7C00, ALT), ("M-9", 0x8000, ALT), ("M-0", 0x8100, ALT),
    ("S-DC", 0x0700, SHIFT), ("C-IC", 0x0400, CTRL), ("S-IC", 0x0500, SHIFT), ("C-DC", 0x0600, CTRL),
    ("Up", 0x4800, 0), ("Down", 0x5000, 0), ("Left", 0x4B00, 0), ("Right", 0x4D00, 0),
    ("Home", 0x4700, 0), ("End", 0x4F00, 0), ("PPage", 0x4900, 0), ("NPage", 0x5100, 0),
    ("IC", 0x5200, 0), ("DC", 0x5300, 0),
    ("S-Up", 0x4800, SHIFT), ("S-Left", 0x4B00, SHIFT), ("S-End", 0x4F00, SHIFT),
    ("C-Left", 0x7300, CTRL), ("C-Right", 0x7400, CTRL), ("C-Home", 0x7700, CTRL), ("C-End", 0x7500, CTRL),
    ("C-PPage", 0x8400, CTRL), ("C-NPage", 0x7600, CTRL), ("C-Up", 0x8D00, CTRL), ("C-Down", 0x9100, CTRL),
    ("M-Up", 0x9800, ALT),
    ("Tab", 0x0F09, 0), ("BTab", 0x0F00, SHIFT), ("Enter", 0x1C0D, 0), ("C-j", 0x1C0D, 0), ("BSpace", 0x0E08, 0),
    ("M-BSpace", 0x0E00, ALT), ("M-Enter", 0x1C00, ALT), ("Escape", 0x011B, 0), ("Space", 0x3920, 0),
    ("C-a", 0x1E01, CTRL), ("C-c", 0x2E03, CTRL), ("C-q", 0x1011, CTRL), ("C-s", 0x1F13, CTRL),
    ("C-y", 0x1519, CTRL), ("C-z", 0x2C1A, CTRL), ("C-h", 0x0E08, 0),
    ("a", 0x1E61, 0), ("Z", 0x2C5A, 0), ("5", 0x0635, 0), ("/", 0x352F, 0), ("~", 0x297E, 0),
]

# Typed text (send-keys -l): (text, expected key codes). Characters without a CP437 form
# and glyphs whose CP437 byte is a control code give nothing.
TYPED = [
    ("é", [0x5682]), ("ß", [0x56E1]), ("½", [0x56AB]), ("Ä", [0x568E]),
    ("€x", [0x2D78]), ("☺y", [0x1579]), ("⌂z", [0x2C7A]),
]


def check_keys(app, term):
    pane = Pane(app, "keys-" + term, term)
    try:
        for name, code, shift in KEYS:
            count = len(pane.log())
            pane.keys(name)
            line = pane.events_after(count, 1, "key %s" % name)[0]
            expected = "KEY %04X shift=%04X" % (code, shift)
            expect(line == expected, "%s under TERM=%s: expected %r, got %r" % (name, term, expected, line))
        for text, codes in TYPED:
            count = len(pane.log())
            pane.literal(text)
            lines = pane.events_after(count, len(codes), "typed %r" % text)
            time.sleep(0.1)  # nothing more may follow
            lines = pane.log()[count:]
            got = [int(line.split()[1], 16) for line in lines]
            expect(got == codes, "typed %r under TERM=%s: expected %s, got %s" % (
                text, term, [hex(c) for c in codes], lines))
        pane.finish()
    finally:
        pane.close()


# ---------------------------------------------------------------------------------------------
# Mouse: SGR reports go straight into the pane (send-keys -H), as tmux passes them on.

def sgr(button, x, y, release=False):
    return ("\x1b[<%d;%d;%d%s" % (button, x, y, "m" if release else "M")).encode()


def x10(button, x, y):
    return b"\x1b[M" + bytes([button + 32, x + 32, y + 32])


def mouse_lines(lines):
    return [line for line in lines if not line.startswith("AUTO")]


def check_mouse(app):
    pane = Pane(app, "mouse", "tmux-256color")
    try:
        steps = [
            ("press, drag and release",
             sgr(0, 10, 5) + sgr(32, 11, 5) + sgr(32, 12, 6) + sgr(0, 12, 6, release=True),
             ["DOWN x=9 y=4 buttons=01 double=0 shift=0000", "MOVE x=10 y=4 buttons=01 double=0 shift=0000",
              "MOVE x=11 y=5 buttons=01 double=0 shift=0000", "UP x=11 y=5 buttons=01 double=0 shift=0000"]),
            ("double click",
             sgr(0, 21, 9) + sgr(0, 21, 9, True) + sgr(0, 21, 9) + sgr(0, 21, 9, True),
             ["DOWN x=20 y=8 buttons=01 double=0 shift=0000", "UP x=20 y=8 buttons=01 double=0 shift=0000",
              "DOWN x=20 y=8 buttons=01 double=1 shift=0000", "UP x=20 y=8 buttons=01 double=0 shift=0000"]),
            ("right button with Ctrl",
             sgr(2 + 16, 30, 10) + sgr(2 + 16, 30, 10, True),
             ["DOWN x=29 y=9 buttons=02 double=0 shift=0004", "UP x=29 y=9 buttons=02 double=0 shift=0004"]),
            ("wheel", sgr(64, 5, 5) + sgr(65, 5, 5), ["WHEEL x=4 y=4 up", "WHEEL x=4 y=4 down"]),
            ("X10 press and release", x10(0, 40, 12) + x10(3, 40, 12),
             ["DOWN x=39 y=11 buttons=01 double=0 shift=0000", "UP x=39 y=11 buttons=01 double=0 shift=0000"]),
        ]
        for what, data, expected in steps:
            time.sleep(0.45)  # no double click with the step before
            count = len(pane.log())
            pane.raw(data)
            pane.wait_for(lambda lines: len(mouse_lines(lines[count:])) >= len(expected), what)
            got = mouse_lines(pane.log()[count:])
            expect(got == expected, "%s: expected\n%s\ngot\n%s" % (what, "\n".join(expected), "\n".join(got)))
        # Auto-repeat while the button is held still: first after about 400 ms, then every 50 ms.
        count = len(pane.log())
        pane.raw(sgr(0, 50, 15))
        time.sleep(0.75)
        pane.raw(sgr(0, 50, 15, release=True))
        lines = pane.wait_for(lambda lines: any(line.startswith("UP") for line in lines[count:]), "release")
        lines = lines[count:]
        autos = [line for line in lines if line.startswith("AUTO")]
        expect(lines[0].startswith("DOWN x=49 y=14") and lines[-1].startswith("UP x=49 y=14"),
               "auto-repeat run not framed by press and release:\n" + "\n".join(lines))
        expect(3 <= len(autos) <= 12 and all(line.startswith("AUTO x=49 y=14 buttons=01") for line in autos),
               "expected 3-12 auto-repeat events in 750 ms held, got:\n" + "\n".join(lines))
        pane.finish()
    finally:
        pane.close()


# ---------------------------------------------------------------------------------------------
# Glyphs and colours.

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


def ansi(pc_color):
    """The ANSI colour number of a PC colour (blue and red swap places)."""
    return (pc_color & 8) | (pc_color & 1) << 2 | (pc_color & 2) | (pc_color & 4) >> 2


LIGHTNESS = [0, 1, 5, 7, 2, 3, 6, 8, 4, 9, 12, 14, 10, 11, 13, 15]


def look(attr, depth):
    """How an attribute must appear: (fg, bg, bold, reverse, faint)."""
    fg, bg = attr & 15, attr >> 4
    if depth == "16":
        return ansi(fg), ansi(bg), False, False, False
    if depth == "8":
        bold = bool(fg & 8) or ((fg & 7) == (bg & 7) and fg != bg)
        return ansi(fg & 7), ansi(bg & 7), bold, False, False
    # Reverse on a background lighter than the text or at least light grey; then, against
    # the plain look of either, brighter text bold and other differing text faint.
    grey = LIGHTNESS[7]
    reverse = LIGHTNESS[bg] > LIGHTNESS[fg] or LIGHTNESS[bg] >= grey
    bold = LIGHTNESS[fg] > grey
    faint = (not bold and fg != 0) if reverse else LIGHTNESS[fg] < grey
    return None, None, bold, reverse, faint


GLYPH_ROWS = {
    1: "╔════════════╗                ┌──┬─┐",
    2: "║☺♥►◄↑↓ ░▒▓█ ║                │  ┼ │",
    3: "╠════════════╣                └──┴─┘",
    5: "╚════════════╝",
    7: " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂",
}

def expected_cells():
    """(x, y, attr) of the cells whose look the colour checks compare."""
    cells = [(x, 1, 0x1E) for x in range(14)] + [(x, 2, 0x70) for x in range(30, 36)]
    cells += [(x, 7, 0x07) for x in range(33)]
    cells += [(color, 9, color) for color in range(16)]
    cells += [(color, 10, color << 4 | (0x0F if color < 8 else 0x00)) for color in range(16)]
    cells.append((79, 24, 0x4E))
    return cells


def check_colors(app, term, depth):
    pane = Pane(app, "colors-" + term, term)
    try:
        expect(("colors=%s" % depth) in pane.ready, "TERM=%s: expected colors=%s, program said %r" % (
            term, depth, pane.ready))
        screen = pane.screen()
        for y, text in GLYPH_ROWS.items():
            expect(screen[y].rstrip() == text, "TERM=%s row %d: expected %r, got %r" % (term, y, text, screen[y]))
        expect(screen[24].endswith("◄"), "TERM=%s: bottom-right glyph missing: %r" % (term, screen[24]))
        styled = pane.styled_screen()
        wrong = []
        for x, y, attr in expected_cells():
            char, fg, bg, bold, reverse, faint = styled[y][x]
            want = look(attr, depth)
            if depth == "mono":
                fg = bg = None  # no colours to compare
            if char == " ":
                fg = want[0]  # a blank shows no foreground; ncurses may erase instead of writing it
            if (fg, bg, bold, reverse, faint) != want:
                wrong.append("(%d,%d) %r attr %02X: got fg=%s bg=%s bold=%s reverse=%s faint=%s, want fg=%s bg=%s "
                             "bold=%s reverse=%s faint=%s" % ((x, y, char, attr, fg, bg, bold, reverse, faint) + want))
        expect(not wrong, "TERM=%s (%s colours):\n%s" % (term, depth, "\n".join(wrong)))
        pane.finish()
    finally:
        pane.close()


# Under LANG=C: the test picture's rows 1, 2 and 7 with what each terminal's alternate character set
# offers (tmux-256color has the arrows and the shades, xterm and vt100 do not) and ASCII for the rest.
ALTERNATE_ROWS = {
    "tmux-256color": {1: "┌────────────┐                ┌──┬─┐", 2: "│o*→←↑↓ ░▒#█ │                │  ┼ │",
                      7: " oO*◆***#o#mfdd*→←|!PS_|↑↓→←L-↑↓^"},
    "xterm": {1: "┌────────────┐                ┌──┬─┐", 2: "│o*><^v .▒## │                │  ┼ │",
              7: " oO*◆***#o#mfdd*><|!PS_|^v><L-^v^"},
}
ALTERNATE_ROWS["vt100"] = ALTERNATE_ROWS["xterm"]


def check_ascii(app, term):
    pane = Pane(app, "ascii-" + term, term, lang="C")
    try:
        expect("unicode=0" in pane.ready, "LANG=C: expected the ASCII look, program said %r" % pane.ready)
        screen = pane.glyph_screen()
        for y, text in ALTERNATE_ROWS[term].items():
            expect(screen[y].rstrip() == text, "LANG=C, TERM=%s row %d: expected %r, got %r" % (
                term, y, text, screen[y]))
        pane.finish()
    finally:
        pane.close()


# ---------------------------------------------------------------------------------------------
# Resize and shell escape.

def check_resize(app):
    pane = Pane(app, "resize", "tmux-256color")
    try:
        for width, height in ((100, 30), (80, 25)):
            count = len(pane.log())
            pane.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
            line = pane.events_after(count, 1, "resize to %dx%d" % (width, height))[0]
            expect(line == "RESIZE %d %d" % (width, height), "expected RESIZE %d %d, got %r" % (width, height, line))
            screen = pane.wait_for(lambda rows: len(rows) > height - 1 and rows[height - 1].endswith("◄"),
                                   "the redraw at %dx%d" % (width, height), pane.screen)
            expect(screen[1].startswith("╔═══"), "after resize: picture not redrawn:\n" + "\n".join(screen))
        pane.finish()
    finally:
        pane.close()


def check_shell(app):
    pane = Pane(app, "shell", "tmux-256color", shell_command="echo SHELL-HERE; read answer")
    try:
        expect(pane.flags() == "1 1 1 1", "before the shell: alternate/keypad/mouse modes %r" % pane.flags())
        pane.keys("F11")
        pane.wait_for(lambda rows: any("SHELL-HERE" in row for row in rows), "the shell", pane.screen)
        expect(pane.flags() == "0 0 0 0", "in the shell the terminal must be in line mode, got %r" % pane.flags())
        count = len(pane.log())
        pane.keys("done", "Enter")
        line = pane.events_after(count, 1, "the return from the shell")[0]
        expect(line == "RESUMED 0", "expected RESUMED 0, got %r" % line)
        expect(pane.flags() == "1 1 1 1", "after the shell: alternate/keypad/mouse modes %r" % pane.flags())
        screen = pane.screen()
        expect(screen[1].startswith("╔═══"), "after the shell the picture must be back:\n" + "\n".join(screen))
        count = len(pane.log())
        pane.raw(sgr(0, 10, 5) + sgr(32, 11, 5) + sgr(0, 11, 5, release=True))
        lines = pane.wait_for(lambda lines: len(mouse_lines(lines[count:])) >= 3, "a drag after the shell")
        expect(mouse_lines(lines[count:])[1].startswith("MOVE x=10 y=4"), "drag after the shell: %r" % lines[count:])
        pane.finish()
    finally:
        pane.close()


CHECKS = {
    "keys_tmux": lambda app: check_keys(app, "tmux-256color"),
    "keys_screen": lambda app: check_keys(app, "screen-256color"),
    "keys_xterm": lambda app: check_keys(app, "xterm-256color"),
    "mouse": check_mouse,
    "colors_256": lambda app: check_colors(app, "tmux-256color", "16"),
    "colors_16": lambda app: check_colors(app, "xterm-16color", "16"),
    "colors_8": lambda app: check_colors(app, "xterm", "8"),
    "colors_mono": lambda app: check_colors(app, "xterm-mono", "mono"),
    "ascii_tmux": lambda app: check_ascii(app, "tmux-256color"),
    "ascii_xterm": lambda app: check_ascii(app, "xterm"),
    "ascii_vt100": lambda app: check_ascii(app, "vt100"),
    "resize": check_resize,
    "shell": check_shell,
}


def run_check(check, *arguments):
    """Runs one check and gives the exit status: 0 when it passed, 1 when it failed."""
    try:
        check(*arguments)
    except CheckFailed as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("passed")
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CHECKS:
        print("usage: terminal_e2e.py APP {%s}" % ",".join(CHECKS), file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[2]], os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
