#!/usr/bin/python3
"""End-to-end checks of the installed QUAF program in tmux.

Usage: quaf_e2e.py QUAF HELPFILE CHECK TERM-KIND

Installs QUAF and its help file into a fresh data directory (as scripts/run does),
starts it there in a private tmux server and uses it as a person would:

  session     the first start with its About box, every menu opened with its
              Alt-letter and closed, F1 help shown and closed, the calculator and the
              calendar opened and closed, Alt-X: exit status 0 and the data files there
  fatal       a damaged table: the fatal error report on the normal screen after QUAF
              left full-screen mode, and the error number as exit status
  sigterm     SIGTERM while the About box waits: an orderly end with status 143
  resize      the calendar, the calculator and the help window through a round trip
              of tmux resize-window (each window in reach on the way, the screen as
              before at the end), and the calculator opened in a small terminal
  shell       the shell escape with SHELL naming no program: /bin/sh runs instead,
              and exit comes back to the desktop
  monochrome  the About box and a menu without colours: plain text, the focus in
              reverse, a disabled entry faint; the screen after Alt-X
  exit        the screen after Alt-X on a terminal without an alternate screen:
              cleared, the shell's next line at the top left
  glyphs      the calendar and the calculator under LANG=C: their arrows and the
              plus-minus key in the terminal's alternate characters or ASCII stand-ins
              that do not collide

TERM-KIND picks the terminal: 256 (tmux-256color), 8 (xterm), mono (xterm-mono) or
vt100. Every wait is bounded and the tmux server is always killed.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_e2e import WAIT_SECONDS, CheckFailed, expect, glyph_rows, parse_styled, run_check  # noqa: E402

TERMS = {"256": "tmux-256color", "8": "xterm", "mono": "xterm-mono", "vt100": "vt100"}

DATA_FILES = ["HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF", "QUAFHST.DAT", "QUAFLOG.DBF",
              "QUAFLOG.DBT", "QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFTST.DBF", "QUAFTST.DBT", "RCPID.IND",
              "RCPLID.IND", "RCPNAM.IND", "TSTID.IND"]
# The history file a run that used only the pick lists' defaults leaves.
DEFAULT_HISTORY = b"S0\r\nCPale Ale\r\nMExtract\r\n"


class Quaf:
    """QUAF installed in a scratch data directory, running in its own tmux server."""

    def __init__(self, program, help_file, check, term, prepare=None, size=(80, 25), lang="C.UTF-8", env=(),
                 after=""):
        """`env`: more NAME=value settings for QUAF; `after`: shell commands run in the pane
        once QUAF has ended (the pane stays as they leave it)."""
        self.directory = tempfile.TemporaryDirectory(prefix="quaf-e2e-")
        self.data = os.path.join(self.directory.name, "data")
        os.mkdir(self.data)
        for source in (program, help_file):
            shutil.copy2(source, self.data)
        if prepare:
            prepare(self.data)
        self.status_path = os.path.join(self.directory.name, "status")
        self.socket = "quaf-e2e-%s-%d" % (check, os.getpid())
        config = os.path.join(self.directory.name, "tmux.conf")
        with open(config, "w") as out:
            out.write("set -s escape-time 0\nset -g status off\nset -g remain-on-exit on\n")
        script = 'cd "$1" && ./QUAF; echo "$?" > "$2"; ' + after
        command = (["env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "ESCDELAY", "TERM=" + term, "LANG=" + lang] +
                   list(env) + ["sh", "-c", script, "sh", self.data, self.status_path])
        self.tmux("-f", config, "new-session", "-d", "-s", "e2e", "-x", str(size[0]), "-y", str(size[1]),
                  " ".join(shlex.quote(part) for part in command))

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-L", self.socket] + list(arguments), capture_output=True, text=True,
                                timeout=WAIT_SECONDS)
        if result.returncode != 0:
            raise CheckFailed("tmux %s failed: %s" % (" ".join(arguments), result.stderr.strip()))
        return result.stdout

    def keys(self, *names):
        self.tmux("send-keys", "-t", "e2e", *names)

    def screen(self, history=False):
        """The pane's rows; with `history` also those scrolled off the top (tmux scrolls
        one line when it adds its "Pane is dead" line below a program that ended)."""
        return self.tmux("capture-pane", "-p", "-t", "e2e", *(["-S", "-"] if history else [])).split("\n")[:-1]

    def capture(self, how):
        """The pane's rows as `how` ("glyphs" or "styled") gives them."""
        text = self.tmux("capture-pane", "-p", "-e", "-t", "e2e")[:-1]  # without the last line's newline
        return glyph_rows(text) if how == "glyphs" else parse_styled(text)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))

    def shows(self, test, what, history=False, height=25, how=None):
        """Waits until the screen (at least `height` rows; captured as `how` says) passes
        `test` (rows -> bool); returns the rows."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            rows = self.capture(how) if how else self.screen(history)
            if len(rows) >= height and test(rows):
                return rows
            if time.monotonic() > deadline:
                raise CheckFailed("timed out waiting for %s; the screen:\n%s" % (what, "\n".join(rows)))
            time.sleep(0.02)

    def shows_text(self, text, what):
        return self.shows(lambda rows: any(text in row for row in rows), what)

    def hides_text(self, text, what):
        return self.shows(lambda rows: not any(text in row for row in rows), what)

    def exit_status(self):
        deadline = time.monotonic() + WAIT_SECONDS
        while not os.path.exists(self.status_path) or not open(self.status_path).read().strip():
            if time.monotonic() > deadline:
                raise CheckFailed("QUAF did not end; the screen:\n%s" % "\n".join(self.screen()))
            time.sleep(0.02)
        return int(open(self.status_path).read())

    def pid(self):
        """The process id of QUAF, the child of the pane's shell."""
        shell = self.tmux("display", "-p", "-t", "e2e", "#{pane_pid}").strip()
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            with open("/proc/%s/task/%s/children" % (shell, shell)) as children:
                for child in children.read().split():
                    with open("/proc/%s/comm" % child) as name:
                        if name.read().strip() == "QUAF":
                            return int(child)
            if time.monotonic() > deadline:
                raise CheckFailed("no QUAF process under the pane's shell %s" % shell)
            time.sleep(0.02)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True, timeout=WAIT_SECONDS)
        self.directory.cleanup()


def about_box(quaf):
    rows = quaf.shows(lambda rows: "About" in rows[7] and "QUAF 2.2" in rows[8], "the About box")
    expect("A Brewer's cookbook and log program" in rows[10], "the About box's text:\n" + "\n".join(rows))
    expect("Data directory:" in rows[12] and os.path.realpath(quaf.data) in rows[13],
           "the data directory in the About box:\n" + "\n".join(rows))


# Each menu's Alt-letter and an entry only that menu shows.
MENUS = [("M-f", "New Recipe..."), ("M-e", "Show clipboard"), ("M-s", "Filter QUAF Recipes..."),
         ("M-o", "Pack Database"), ("M-t", "Hop IBU worksheet"), ("M-w", "Size/move")]


def check_session(program, help_file, kind):
    quaf = Quaf(program, help_file, "session", TERMS[kind])
    try:
        about_box(quaf)
        quaf.keys("Enter")
        quaf.hides_text("QUAF 2.2", "the About box to close")
        for key, entry in MENUS:
            quaf.keys(key)
            quaf.shows_text(entry, "the menu of " + key)
            quaf.keys("Escape", "Escape")
            quaf.hides_text(entry, "the menu of %s to close" % key)
        quaf.keys("F1")
        quaf.shows_text("QUAF help: contents", "the help window")
        quaf.keys("Escape")
        quaf.hides_text("QUAF help: contents", "the help window to close")
        quaf.keys("M-t", "c")
        quaf.shows_text("Calculator", "the calculator")
        quaf.keys("M-F3")
        quaf.hides_text("Calculator", "the calculator to close")
        quaf.keys("M-t", "l")
        quaf.shows(lambda rows: "Calendar" in rows[1] and "Su Mo Tu We Th Fr Sa" in rows[3], "the calendar")
        quaf.keys("M-F3")
        quaf.hides_text("Su Mo Tu", "the calendar to close")
        quaf.keys("M-x")
        status = quaf.exit_status()
        expect(status == 0, "exit status %d:\n%s" % (status, "\n".join(quaf.screen())))
        present = sorted(name for name in os.listdir(quaf.data) if name not in ("QUAF", "QUAFHELP.HLP"))
        expect(present == DATA_FILES, "the data files: %r" % present)
        history = open(os.path.join(quaf.data, "QUAFHST.DAT"), "rb").read()
        expect(history == DEFAULT_HISTORY, "the history file: %r" % history)
    finally:
        quaf.close()


def damage_test_table(data):
    with open(os.path.join(data, "QUAFTST.DBF"), "wb") as table:
        table.write(b"not a table")


def check_fatal(program, help_file, kind):
    # Without an alternate screen the report follows the cleared screen, from the top.
    cleared = kind == "vt100"
    quaf = Quaf(program, help_file, "fatal", TERMS[kind], prepare=damage_test_table,
                after='sleep 60' if cleared else "")
    try:
        status = quaf.exit_status()
        expect(status == 210, "exit status %d" % status)
        rows = quaf.shows(lambda rows: "Program halted." in rows, "the fatal error report", history=not cleared)
        expect(any(row.startswith("Error # 210 (") for row in rows), "the error line:\n" + "\n".join(rows))
        expect(any(row == "-" * 80 for row in rows), "the report's closing line:\n" + "\n".join(rows))
        expect(not any("File  Edit" in row for row in rows), "full-screen mode was not left:\n" + "\n".join(rows))
        if cleared:
            expect(rows[0] == "Program halted.", "the report must start at the top:\n" + "\n".join(rows))
    finally:
        quaf.close()


def check_sigterm(program, help_file, kind):
    quaf = Quaf(program, help_file, "sigterm", TERMS[kind])
    try:
        about_box(quaf)
        os.kill(quaf.pid(), 15)
        status = quaf.exit_status()
        expect(status == 143, "exit status %d" % status)
        present = sorted(name for name in os.listdir(quaf.data) if name not in ("QUAF", "QUAFHELP.HLP"))
        expect(present == DATA_FILES, "the data files: %r" % present)
        quaf.hides_text("QUAF 2.2", "full-screen mode to be left")
    finally:
        quaf.close()


def title_row(rows, title, width):
    """The row that holds the top frame line of the window titled `title`; -1 when none."""
    for y, row in enumerate(rows):
        if (" %s " % title) in row[:width] and "[■]" in row[:width]:
            return y
    return -1


def check_resize(program, help_file, kind):
    quaf = Quaf(program, help_file, "resize", TERMS[kind])
    try:
        about_box(quaf)
        quaf.keys("Enter")
        quaf.keys("M-t", "l")
        quaf.shows_text("Su Mo Tu", "the calendar")
        quaf.keys("M-t", "c")
        quaf.shows_text("Calculator", "the calculator")
        quaf.keys("F1")
        before = quaf.shows(lambda rows: title_row(rows, "Help", 80) > 0, "the help window")
        for width, height in ((40, 12), (1, 1), (20, 6), (132, 50), (60, 20), (80, 25)):
            quaf.resize(width, height)
            # The help window runs in front of everything (the menu bar too): its title row
            # on the screen, its close icon inside it.
            rows = quaf.shows(lambda rows: len(rows) == height and (width < 10 or title_row(rows, "Help", width) >= 0),
                              "the help window in reach at %d x %d" % (width, height), height=height)
            if width >= 10:
                expect(rows[title_row(rows, "Help", width)].index("[■]") + 3 <= width,
                       "the close icon is off the screen at %d x %d:\n%s" % (width, height, "\n".join(rows)))
        quaf.shows(lambda rows: rows == before, "the screen as it was before the resizes")
        quaf.keys("Escape", "M-F3", "M-F3")
        quaf.hides_text("Su Mo Tu", "the windows to close")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "exit status after the resizes")
    finally:
        quaf.close()
    # Opened in a terminal smaller than it, the calculator shows its title row; it stays
    # on the desktop, whole, once the terminal is grown.
    quaf = Quaf(program, help_file, "resize-small", TERMS[kind], size=(40, 12))
    try:
        quaf.shows(lambda rows: title_row(rows, "About", 40) == 1, "the About box on a small screen", height=12)
        quaf.keys("Enter", "M-t", "c")
        quaf.shows(lambda rows: title_row(rows, "Calculator", 40) == 1, "the calculator's title row", height=12)
        quaf.resize(80, 25)
        rows = quaf.shows(lambda rows: 1 <= title_row(rows, "Calculator", 80) <= 23 and "F1 Help" in rows[24],
                          "the calculator after growing")
        top = title_row(rows, "Calculator", 80)
        expect(top + 14 <= 23 and rows[top + 14].strip("░").startswith("╚"),
               "the calculator is not whole after growing:\n" + "\n".join(rows))
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "exit status")
    finally:
        quaf.close()


def check_shell(program, help_file, kind):
    quaf = Quaf(program, help_file, "shell", TERMS[kind], env=["SHELL=/nonexistent"])
    try:
        about_box(quaf)
        quaf.keys("Enter", "M-f", "Up", "Up")
        quaf.shows(lambda rows: any("DOS Shell" in row for row in rows), "the File menu at DOS Shell")
        quaf.keys("Enter")
        quaf.shows_text("Type exit to return to QUAF.", "the shell escape's hint")
        quaf.shows_text("Cannot run /nonexistent (No such file or directory); starting /bin/sh instead.",
                        "the reason /bin/sh runs")
        quaf.keys("-l", 'echo "the shell is $0"')
        quaf.keys("Enter")
        quaf.shows_text("the shell is /bin/sh", "/bin/sh answering")
        quaf.keys("-l", "exit")
        quaf.keys("Enter")
        quaf.shows(lambda rows: rows[0].startswith("  File  Edit") and "F1 Help" in rows[24], "the desktop back")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "exit status after the shell escape")
    finally:
        quaf.close()


def look(cell):
    """"plain", "bold", "faint", "reverse", "reverse bold" or "reverse faint" for a styled cell."""
    _, _, _, bold, reverse, faint = cell
    words = (["reverse"] if reverse else []) + (["bold"] if bold else ["faint"] if faint else [])
    return " ".join(words) or "plain"


def check_monochrome(program, help_file, kind):
    quaf = Quaf(program, help_file, "monochrome", TERMS[kind])
    try:
        about_box(quaf)
        styled = quaf.capture("styled")
        rows = quaf.screen()
        text = rows[10].index("A Brewer's")
        expect({look(cell) for cell in styled[10][text:text + 35]} == {"plain"},
               "the About box's text must be plain: %r" % styled[10][text:text + 35])
        label = rows[12].index("Data directory:")
        expect({look(cell) for cell in styled[12][label:label + 15]} == {"plain"}, "the data directory label")
        ok = rows[15].index("OK")
        expect(look(styled[15][ok]) == "reverse", "the focused OK button must be reverse: %r" % (styled[15][ok],))
        quaf.keys("Enter", "M-f")
        rows = quaf.shows(lambda rows: "New Recipe..." in rows[2] and "Save..." in rows[6], "the File menu")
        styled = quaf.capture("styled")
        column = rows[2].index("New Recipe...")
        expect(look(styled[2][column + 1]) == "reverse", "the highlighted entry must be reverse")
        expect(look(styled[3][column + 1]) == "plain", "an enabled entry must be plain")
        expect(look(styled[3][column + 4]) == "bold", "the highlighted letter R of Get Recipe must be bold")
        expect({look(cell) for cell in styled[6][column:column + 7]} == {"faint"},
               "the disabled Save entry must be faint: %r" % styled[6][column:column + 7])
        quaf.keys("Escape", "Escape", "M-x")
        expect(quaf.exit_status() == 0, "exit status")
        quaf.hides_text("File  Edit", "the desktop to leave the screen after Alt-X")
    finally:
        quaf.close()


def check_exit(program, help_file, kind):
    quaf = Quaf(program, help_file, "exit", TERMS[kind], after='echo "after QUAF"; sleep 60')
    try:
        about_box(quaf)
        quaf.keys("Enter", "M-x")
        expect(quaf.exit_status() == 0, "exit status")
        rows = quaf.shows(lambda rows: rows[0] == "after QUAF", "the shell's line at the top")
        expect(all(row == "" for row in rows[1:]), "the screen is not clear:\n" + "\n".join(rows))
        cursor = quaf.tmux("display", "-p", "-t", "e2e", "#{cursor_x} #{cursor_y}").strip()
        expect(cursor == "0 1", "the cursor after the shell's line: %s" % cursor)
    finally:
        quaf.close()


CALENDAR_STEPS = {"256": ("{ ← ", " → }"), "8": ("{ < ", " > }")}
BACKSPACE_KEY = {"256": "←", "8": "<"}


def check_glyphs(program, help_file, kind):
    quaf = Quaf(program, help_file, "glyphs", TERMS[kind], lang="C")
    try:
        quaf.shows_text("QUAF 2.2", "the About box")
        quaf.keys("Enter", "M-t", "l")
        quaf.shows_text("Su Mo Tu", "the calendar")
        quaf.keys("M-t", "c")
        rows = quaf.shows(lambda rows: any("Calculator" in row for row in rows), "the calculator", how="glyphs")
        back, on = CALENDAR_STEPS[kind]
        expect(re.match(r"│%s\w+ \d{4} +%s│" % (re.escape(back), re.escape(on)), rows[2]),
               "the calendar's steps under LANG=C: %r" % rows[2])
        keys = [row for row in rows if " C " in row and " % " in row]
        expect(keys and ("%s " % BACKSPACE_KEY[kind]) in keys[0] and "±" in keys[0],
               "the calculator's first keys under LANG=C: %r" % keys)
        expect(any(" + " in row and " = " in row for row in rows), "the calculator's + key")
        quaf.keys("M-F3", "M-F3", "M-x")
        expect(quaf.exit_status() == 0, "exit status")
    finally:
        quaf.close()


CHECKS = {"session": check_session, "fatal": check_fatal, "sigterm": check_sigterm, "resize": check_resize,
          "shell": check_shell, "monochrome": check_monochrome, "exit": check_exit, "glyphs": check_glyphs}


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CHECKS or sys.argv[4] not in TERMS:
        print(__doc__, file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[3]], sys.argv[1], sys.argv[2], sys.argv[4])


if __name__ == "__main__":
    sys.exit(main())
