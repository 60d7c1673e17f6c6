#!/usr/bin/python3
"""End-to-end checks of the terminal layer in a real terminal emulator (tmux).

Usage: terminal_e2e.py APP CHECK

Runs APP (terminal_e2e_app) in a private tmux server, types keys with send-keys,
injects SGR and X10 mouse reports as raw bytes, and reads what the program logged
and what tmux shows (capture-pane, with -e for colours). Every check waits for what
it looks at to be there (tmux_driver.py bounds each wait), and the server is always
killed, so a failing check ends instead of hanging.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import CheckFailed, TmuxServer, expect, run_check, wait_for, wait_until_right  # noqa: E402


class Pane(TmuxServer):
    """The test program running in its own tmux server, logging what it receives."""

    def __init__(self, app, check, term, lang="C.UTF-8", shell_command=None):
        super().__init__(check)
        self.log_path = self.path("events.log")
        arguments = [app, self.log_path] + ([shell_command] if shell_command else [])
        # The script logs the program's exit status (tmux does not always report it).
        self.start(term, lang, '"$@"; echo "STATUS $?" >> "$2"', arguments,
                   ready=lambda: self.wait_for(lambda lines: lines and lines[0].startswith("READY"),
                                               "the program to start"))
        self.ready = self.log()[0]

    def log(self):
        return self.file_text(self.log_path).splitlines()

    def wait_for(self, predicate, what, source=None):
        """Waits until predicate holds for the log (or another source); returns its value."""
        return wait_for(source or self.log, predicate, what)

    def events_after(self, count, wanted, what):
        """Waits until the log holds `wanted` more lines than `count`; returns the new lines."""
        lines = self.wait_for(lambda lines: len(lines) >= count + wanted, what)
        return lines[count:]

    def flags(self):
        return self.display("#{alternate_on} #{keypad_flag} #{mouse_button_flag} #{mouse_sgr_flag}")

    def shows_flags(self, flags, what):
        """Waits until the alternate-screen, keypad and mouse modes are `flags`."""
        self.wait_for(lambda value: value == flags, what, self.flags)

    def finish(self):
        """Ends the program with F12 and checks that it left cleanly (exit status 0)."""
        self.keys("F12")
        lines = self.wait_for(lambda lines: lines and lines[-1].startswith("STATUS"), "the program to end")
        if lines[-2:] != ["EXIT", "STATUS 0"]:
            raise CheckFailed("the program did not end cleanly: %r\n%s" % (lines[-2:], "\n".join(self.screen())))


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
    with Pane(app, "keys-" + term, term) as pane:
        for name, code, shift in KEYS:
            count = len(pane.log())
            pane.keys(name)
            line = pane.events_after(count, 1, "key %s" % name)[0]
            expected = "KEY %04X shift=%04X" % (code, shift)
            expect(line == expected, "%s under TERM=%s: expected %r, got %r" % (name, term, expected, line))
        for text, codes in TYPED:
            # F5 after the text: once it is logged, everything the text gave is there.
            count = len(pane.log())
            pane.literal(text)
            pane.keys("F5")
            lines = pane.wait_for(lambda lines: "KEY 3F00 shift=0000" in lines[count:], "typed %r" % text)
            lines = lines[count:lines.index("KEY 3F00 shift=0000", count)]
            got = [int(line.split()[1], 16) for line in lines]
            expect(got == codes, "typed %r under TERM=%s: expected %s, got %s" % (
                text, term, [hex(c) for c in codes], lines))
        pane.finish()


# ---------------------------------------------------------------------------------------------
# Mouse: SGR reports go straight into the pane (send-keys -H), as tmux passes them on.

def sgr(button, x, y, release=False):
    return ("\x1b[<%d;%d;%d%s" % (button, x, y, "m" if release else "M")).encode()


def x10(button, x, y):
    return b"\x1b[M" + bytes([button + 32, x + 32, y + 32])


def mouse_lines(lines):
    return [line for line in lines if not line.startswith("AUTO")]


def check_mouse(app):
    # Each step clicks other cells than the one before, so none can make a double click
    # of the step before, however the machine's load spaces them. Whether two clicks
    # count as a double click, and when auto-repeat starts, is timing: the headless tests
    # check those on their own clock; here the reports must arrive as the right events.
    with Pane(app, "mouse", "tmux-256color") as pane:
        steps = [
            ("press, drag and release",
             sgr(0, 10, 5) + sgr(32, 11, 5) + sgr(32, 12, 6) + sgr(0, 12, 6, release=True),
             ["DOWN x=9 y=4 buttons=01 double=0 shift=0000", "MOVE x=10 y=4 buttons=01 double=0 shift=0000",
              "MOVE x=11 y=5 buttons=01 double=0 shift=0000", "UP x=11 y=5 buttons=01 double=0 shift=0000"]),
            ("two clicks on one cell",
             sgr(0, 21, 9) + sgr(0, 21, 9, True) + sgr(0, 21, 9) + sgr(0, 21, 9, True),
             ["DOWN x=20 y=8 buttons=01 double=0 shift=0000", "UP x=20 y=8 buttons=01 double=0 shift=0000",
              "DOWN x=20 y=8 buttons=01 double=* shift=0000", "UP x=20 y=8 buttons=01 double=0 shift=0000"]),
            ("right button with Ctrl",
             sgr(2 + 16, 30, 10) + sgr(2 + 16, 30, 10, True),
             ["DOWN x=29 y=9 buttons=02 double=0 shift=0004", "UP x=29 y=9 buttons=02 double=0 shift=0004"]),
            ("wheel", sgr(64, 5, 5) + sgr(65, 5, 5), ["WHEEL x=4 y=4 up", "WHEEL x=4 y=4 down"]),
            ("X10 press and release", x10(0, 40, 12) + x10(3, 40, 12),
             ["DOWN x=39 y=11 buttons=01 double=0 shift=0000", "UP x=39 y=11 buttons=01 double=0 shift=0000"]),
        ]
        for what, data, expected in steps:
            count = len(pane.log())
            pane.raw(data)
            lines = pane.wait_for(lambda lines: len(mouse_lines(lines[count:])) >= len(expected), what)
            got = mouse_lines(lines[count:])
            matches = len(got) == len(expected) and all(
                line == want or (want.replace("double=*", "double=0") == line or
                                 want.replace("double=*", "double=1") == line) for line, want in zip(got, expected))
            expect(matches, "%s: expected\n%s\ngot\n%s" % (what, "\n".join(expected), "\n".join(got)))
        # A button held still repeats: the press, auto-repeat events at its cell, the release.
        count = len(pane.log())
        pane.raw(sgr(0, 50, 15))
        pane.wait_for(lambda lines: sum(line.startswith("AUTO") for line in lines[count:]) >= 2, "auto-repeat")
        pane.raw(sgr(0, 50, 15, release=True))
        lines = pane.wait_for(lambda lines: any(line.startswith("UP") for line in lines[count:]), "release")
        lines = lines[count:]
        autos = [line for line in lines if line.startswith("AUTO")]
        expect(lines[0].startswith("DOWN x=49 y=14") and lines[-1].startswith("UP x=49 y=14"),
               "auto-repeat run not framed by press and release:\n" + "\n".join(lines))
        expect(all(line.startswith("AUTO x=49 y=14 buttons=01") for line in autos) and len(autos) == len(lines) - 2,
               "auto-repeat events at the held cell expected, got:\n" + "\n".join(lines))
        pane.finish()


# ---------------------------------------------------------------------------------------------
# Glyphs and colours.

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
    def glyph_problems(screen):
        wrong = ["row %d: expected %r, got %r" % (y, text, screen[y]) for y, text in GLYPH_ROWS.items()
                 if screen[y].rstrip() != text]
        return wrong + ([] if screen[24].endswith("◄") else ["bottom-right glyph missing: %r" % screen[24]])

    def look_problems(styled):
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
        return wrong

    with Pane(app, "colors-" + term, term) as pane:
        expect(("colors=%s" % depth) in pane.ready, "TERM=%s: expected colors=%s, program said %r" % (
            term, depth, pane.ready))
        wait_until_right(lambda: pane.screen(), glyph_problems, "TERM=%s: the glyphs" % term)
        wait_until_right(pane.styled_screen, look_problems, "TERM=%s (%s colours)" % (term, depth))
        pane.finish()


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
    with Pane(app, "ascii-" + term, term, lang="C") as pane:
        expect("unicode=0" in pane.ready, "LANG=C: expected the ASCII look, program said %r" % pane.ready)
        wait_until_right(pane.glyph_screen, lambda screen: [
            "row %d: expected %r, got %r" % (y, text, screen[y]) for y, text in ALTERNATE_ROWS[term].items()
            if screen[y].rstrip() != text], "LANG=C, TERM=%s: the glyphs" % term)
        pane.finish()


# ---------------------------------------------------------------------------------------------
# Resize and shell escape.

def check_resize(app):
    with Pane(app, "resize", "tmux-256color") as pane:
        for width, height in ((100, 30), (80, 25)):
            count = len(pane.log())
            pane.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
            line = pane.events_after(count, 1, "resize to %dx%d" % (width, height))[0]
            expect(line == "RESIZE %d %d" % (width, height), "expected RESIZE %d %d, got %r" % (width, height, line))
            pane.wait_for(lambda rows: len(rows) > height - 1 and rows[height - 1].endswith("◄") and
                          rows[1].startswith("╔═══"), "the redraw at %dx%d" % (width, height), pane.screen)
        pane.finish()


def check_shell(app):
    with Pane(app, "shell", "tmux-256color", shell_command="echo SHELL-HERE; read answer") as pane:
        pane.shows_flags("1 1 1 1", "the alternate screen, keypad and mouse modes before the shell")
        pane.keys("F11")
        pane.wait_for(lambda rows: any("SHELL-HERE" in row for row in rows), "the shell", pane.screen)
        pane.shows_flags("0 0 0 0", "line mode in the shell")
        count = len(pane.log())
        pane.keys("done", "Enter")
        line = pane.events_after(count, 1, "the return from the shell")[0]
        expect(line == "RESUMED 0", "expected RESUMED 0, got %r" % line)
        pane.shows_flags("1 1 1 1", "the alternate screen, keypad and mouse modes after the shell")
        pane.wait_for(lambda rows: len(rows) > 1 and rows[1].startswith("╔═══"), "the picture after the shell",
                      pane.screen)
        count = len(pane.log())
        pane.raw(sgr(0, 10, 5) + sgr(32, 11, 5) + sgr(0, 11, 5, release=True))
        lines = pane.wait_for(lambda lines: len(mouse_lines(lines[count:])) >= 3, "a drag after the shell")
        expect(mouse_lines(lines[count:])[1].startswith("MOVE x=10 y=4"), "drag after the shell: %r" % lines[count:])
        pane.finish()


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


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CHECKS:
        print("usage: terminal_e2e.py APP {%s}" % ",".join(CHECKS), file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[2]], os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
