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
  hostile     the same in a data directory whose name holds terminal controls (a title
              change, a screen clear, status requests): the pane's title and what was
              on the screen before stay as they were, and the report shows the name
              readably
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
vt100. Every check waits for what it looks at (tmux_driver.py bounds each wait), and
the tmux server is always killed.
"""

import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TmuxServer, expect, run_check, wait_for, wait_until_right  # noqa: E402

TERMS = {"256": "tmux-256color", "8": "xterm", "mono": "xterm-mono", "vt100": "vt100"}

DATA_FILES = ["HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF", "QUAFHST.DAT", "QUAFLOG.DBF",
              "QUAFLOG.DBT", "QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFTST.DBF", "QUAFTST.DBT", "RCPID.IND",
              "RCPLID.IND", "RCPNAM.IND", "TSTID.IND"]
# The history file a run that used only the pick lists' defaults leaves.
DEFAULT_HISTORY = b"S0\r\nCPale Ale\r\nMExtract\r\n"

# Before QUAF starts, the pane's title is set and a line is written on the normal screen,
# so that a check can tell whether anything QUAF wrote changed them.
TITLE = "before-quaf"
BEFORE = "BEFORE-QUAF"


class Quaf(TmuxServer):
    """QUAF installed in a scratch data directory, running in its own tmux server."""

    def __init__(self, program, help_file, check, term, prepare=None, data_name="data", size=(80, 25),
                 lang="C.UTF-8", env=(), after=""):
        """`env`: more NAME=value settings for QUAF; `after`: shell commands run in the pane
        once QUAF has ended (the pane stays as they leave it)."""
        super().__init__(check)
        # The data directory is the only one in "d", so the script finds it by a pattern
        # whatever bytes its name holds.
        self.data = os.path.join(self.path("d"), data_name)
        os.makedirs(self.data)
        for source in (program, help_file):
            shutil.copy2(source, self.data)
        if prepare:
            prepare(self.data)
        self.status_path = self.path("status")
        self.pid_path = self.path("pid")
        script = ("printf '\\033]2;%s\\007%s\\n'; cd \"$1\"/d/*/ && sh -c 'echo $$ > \"$1\"; exec ./QUAF' sh \"$3\"; "
                  "echo \"$?\" > \"$2\"; %s" % (TITLE, BEFORE, after or ":"))
        self.start(term, lang, script, [self.directory.name, self.status_path, self.pid_path], size=size, env=env)

    def shows_text(self, text, what):
        return self.shows(lambda rows: any(text in row for row in rows), what)

    def hides_text(self, text, what):
        return self.shows(lambda rows: not any(text in row for row in rows), what)

    def exit_status(self):
        return int(wait_for(lambda: self.file_text(self.status_path), lambda text: text.strip(), "QUAF to end"))

    def pid(self):
        """The process id of QUAF, as the script noted it before starting QUAF."""
        return int(wait_for(lambda: self.file_text(self.pid_path), lambda text: text.strip(), "QUAF's process id"))

    def report(self):
        """The screen's lines (wrapped ones joined, blank ones at the end left out) once
        the fatal error report's closing line is there."""
        def joined_rows():
            return self.tmux("capture-pane", "-p", "-J", "-t", "e2e").rstrip().split("\n")

        rows = wait_for(joined_rows, lambda rows: "-" * 80 in rows, "the fatal error report's closing line")
        return [row.rstrip() for row in rows]


def choose_file(quaf, letter, title, path):
    """Options and its entry of `letter`, then `path` typed into the file dialog titled
    `title`, which closes."""
    quaf.keys("M-o", letter)
    quaf.shows_text(title, "the file dialog " + title)
    quaf.literal(path)
    quaf.keys("Enter")
    quaf.hides_text(title, "the file dialog %s to close" % title)


def type_log_entry(quaf, started, start_gravity, bottled, finish_gravity, alcohol, notes):
    """Fills the open log entry's fields in their tab order (dates as MMDDYYYY); the
    alcohol line `alcohol` must show once both gravities are in; `notes` are typed
    into the log notes a line each."""
    for value in (started, start_gravity, bottled, finish_gravity):
        quaf.literal(value)
        quaf.keys("Tab")
    quaf.shows_text("Alcohol Content    " + alcohol, "the alcohol line")
    quaf.keys("Tab")
    for number, line in enumerate(notes):
        if number > 0:
            quaf.keys("Enter")
        quaf.literal(line)


def script_main(doc, checks, kinds=TERMS):
    """The command line of a QUAF end-to-end script, PROGRAM HELP_FILE [CHECK] KIND:
    runs the check of `checks` named CHECK (a dict), or `checks` itself (a single
    check, which takes no CHECK), with KIND one of `kinds`; else prints `doc` and
    gives 2."""
    named = isinstance(checks, dict)
    arguments = sys.argv[1:]
    if len(arguments) != (4 if named else 3) or arguments[-1] not in kinds or (named and arguments[2] not in checks):
        print(doc, file=sys.stderr)
        return 2
    return run_check(checks[arguments[2]] if named else checks, arguments[0], arguments[1], arguments[-1])


def about_box(quaf):
    quaf.shows(lambda rows: "About" in rows[7] and "QUAF 2.2" in rows[8] and
               "A Brewer's cookbook and log program" in rows[10] and "Data directory:" in rows[12] and
               os.path.realpath(quaf.data) in rows[13] and "OK" in rows[15], "the About box with the data directory")


# Each menu's Alt-letter and an entry only that menu shows.
MENUS = [("M-f", "New Recipe..."), ("M-e", "Show clipboard"), ("M-s", "Filter QUAF Recipes..."),
         ("M-o", "Pack Database"), ("M-t", "Hop IBU worksheet"), ("M-w", "Size/move")]


def data_files(quaf):
    return sorted(name for name in os.listdir(quaf.data) if name not in ("QUAF", "QUAFHELP.HLP"))


def check_session(program, help_file, kind):
    with Quaf(program, help_file, "session", TERMS[kind]) as quaf:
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
        expect(data_files(quaf) == DATA_FILES, "the data files: %r" % data_files(quaf))
        history = open(os.path.join(quaf.data, "QUAFHST.DAT"), "rb").read()
        expect(history == DEFAULT_HISTORY, "the history file: %r" % history)


def damage_test_table(data):
    with open(os.path.join(data, "QUAFTST.DBF"), "wb") as table:
        table.write(b"not a table")


def check_fatal(program, help_file, kind):
    with Quaf(program, help_file, "fatal", TERMS[kind], prepare=damage_test_table) as quaf:
        status = quaf.exit_status()
        expect(status == 210, "exit status %d" % status)
        # With an alternate screen the report follows what was on the normal screen; without
        # one, leaving full-screen mode clears the screen and the report starts at the top.
        before = [] if kind == "vt100" else [BEFORE]
        expected = before + ["Program halted.", "Error # 210 (Not a dBASE table)",
                             os.path.realpath(quaf.data) + "/QUAFTST.DBF is not a dBASE database.", "-" * 80]
        rows = quaf.report()
        expect(rows == expected, "the report after full-screen mode was left: expected\n%s\ngot\n%s" % (
            "\n".join(expected), "\n".join(rows)))


# A title change, a screen clear, a cursor position request, and two forms of a raw
# CSI asking for the terminal's status ("\udc9b" is the lone byte 0x9B, "\x9b" the
# character U+009B in UTF-8), then letters that must stay readable.
HOSTILE = "wA\x1b]0;pwned\x07\x1b[2J\x1b[6n\udc9b5n\x9b5n-caf\u00e9"
HOSTILE_SHOWN = "wA\\x1b]0;pwned\\x07\\x1b[2J\\x1b[6n\\x9b5n\\xc2\\x9b5n-caf\u00e9"


def check_hostile(program, help_file, kind):
    with Quaf(program, help_file, "hostile", TERMS[kind], prepare=damage_test_table, data_name=HOSTILE) as quaf:
        status = quaf.exit_status()
        expect(status == 210, "exit status %d" % status)
        rows = quaf.report()
        title = quaf.display("#{pane_title}")
        directory = os.path.join(os.path.realpath(os.path.dirname(quaf.data)), HOSTILE_SHOWN)
        expected = [BEFORE, "Program halted.", "Error # 210 (Not a dBASE table)",
                    directory + "/QUAFTST.DBF is not a dBASE database.", "-" * 80]
        expect(rows == expected and title == TITLE,
               "the screen after QUAF ended: expected\n%s\ngot\n%s\nand the pane's title %r, got %r" % (
                   "\n".join(expected), "\n".join(rows), TITLE, title))


def check_sigterm(program, help_file, kind):
    with Quaf(program, help_file, "sigterm", TERMS[kind]) as quaf:
        about_box(quaf)
        os.kill(quaf.pid(), 15)
        status = quaf.exit_status()
        expect(status == 143, "exit status %d" % status)
        expect(data_files(quaf) == DATA_FILES, "the data files: %r" % data_files(quaf))
        quaf.hides_text("QUAF 2.2", "full-screen mode to be left")


def title_row(rows, title, width):
    """The row that holds the top frame line of the window titled `title`; -1 when none."""
    for y, row in enumerate(rows):
        if (" %s " % title) in row[:width] and "[■]" in row[:width]:
            return y
    return -1


def help_in_reach(rows, width, height):
    """Whether the help window, which runs in front of everything (the menu bar too), has
    its title row on a screen of `height` rows and its close icon inside it."""
    if len(rows) != height:
        return False
    if width < 10:
        return True
    top = title_row(rows, "Help", width)
    return top >= 0 and rows[top].index("[■]") + 3 <= width


def check_resize(program, help_file, kind):
    with Quaf(program, help_file, "resize", TERMS[kind]) as quaf:
        about_box(quaf)
        quaf.keys("Enter")
        quaf.keys("M-t", "l")
        quaf.shows_text("Su Mo Tu", "the calendar")
        quaf.keys("M-t", "c")
        quaf.shows_text("Calculator", "the calculator")
        quaf.keys("F1")
        # The help window is whole once its scroll bar is drawn beside the text.
        def help_whole(rows):
            top = title_row(rows, "Help", 80)
            return top > 0 and "▲" in rows[top + 1] and "▼" in rows[top + 18] and "F1 Help" in rows[24]

        before = quaf.shows(help_whole, "the help window, whole")
        for width, height in ((40, 12), (1, 1), (20, 6), (132, 50), (60, 20), (80, 25)):
            quaf.resize(width, height)
            quaf.shows(lambda rows: help_in_reach(rows, width, height),
                       "the help window in reach at %d x %d" % (width, height), height=height)
        quaf.shows(lambda rows: rows == before, "the screen as it was before the resizes")
        quaf.keys("Escape", "M-F3", "M-F3")
        quaf.hides_text("Su Mo Tu", "the windows to close")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "exit status after the resizes")
    # Opened in a terminal smaller than it, the calculator shows its title row; it stays
    # on the desktop, whole, once the terminal is grown.
    with Quaf(program, help_file, "resize-small", TERMS[kind], size=(40, 12)) as quaf:
        quaf.shows(lambda rows: title_row(rows, "About", 40) == 1, "the About box on a small screen", height=12)
        quaf.keys("Enter", "M-t", "c")
        quaf.shows(lambda rows: title_row(rows, "Calculator", 40) == 1, "the calculator's title row", height=12)
        quaf.resize(80, 25)

        def whole(rows):
            top = title_row(rows, "Calculator", 80)
            return 1 <= top <= 9 and "F1 Help" in rows[24] and rows[top + 14].strip("░").startswith("╚")

        quaf.shows(whole, "the calculator on the desktop, whole, after growing")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "exit status")


def check_shell(program, help_file, kind):
    with Quaf(program, help_file, "shell", TERMS[kind], env=["SHELL=/nonexistent"]) as quaf:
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


def look(cell):
    """"plain", "bold", "faint", "reverse", "reverse bold" or "reverse faint" for a styled cell."""
    _, _, _, bold, reverse, faint = cell
    words = (["reverse"] if reverse else []) + (["bold"] if bold else ["faint"] if faint else [])
    return " ".join(words) or "plain"


def text_of(styled, y):
    return "".join(cell[0] for cell in styled[y])


def about_box_looks(styled):
    """What is wrong with the monochrome About box (plain text, the focused OK reverse)."""
    wrong = []
    for y, text in ((10, "A Brewer's cookbook and log program"), (12, "Data directory:")):
        at = text_of(styled, y).find(text)
        if at < 0 or {look(cell) for cell in styled[y][at:at + len(text)]} != {"plain"}:
            wrong.append("%r must be plain: %r" % (text, styled[y][max(at, 0):max(at, 0) + len(text)]))
    ok = text_of(styled, 15).find("OK")
    if ok < 0 or look(styled[15][ok]) != "reverse":
        wrong.append("the focused OK button must be reverse: %r" % (styled[15][ok:ok + 2],))
    return wrong


def file_menu_looks(styled):
    """What is wrong with the monochrome File menu (highlight reverse, the highlighted
    letter of an enabled entry bold, a disabled entry faint)."""
    column = text_of(styled, 2).find("New Recipe...")
    if column < 0 or "Save..." not in text_of(styled, 6):
        return ["the File menu is not there"]
    wrong = []
    if look(styled[2][column + 1]) != "reverse":
        wrong.append("the highlighted entry must be reverse")
    if look(styled[3][column + 1]) != "plain":
        wrong.append("an enabled entry must be plain")
    if look(styled[3][column + 4]) != "bold":
        wrong.append("the highlighted letter R of Get Recipe must be bold")
    if {look(cell) for cell in styled[6][column:column + 7]} != {"faint"}:
        wrong.append("the disabled Save entry must be faint: %r" % styled[6][column:column + 7])
    return wrong


def check_monochrome(program, help_file, kind):
    with Quaf(program, help_file, "monochrome", TERMS[kind]) as quaf:
        about_box(quaf)
        wait_until_right(quaf.styled_screen, about_box_looks, "the About box without colours")
        quaf.keys("Enter", "M-f")
        wait_until_right(quaf.styled_screen, file_menu_looks, "the File menu without colours")
        quaf.keys("Escape", "Escape", "M-x")
        expect(quaf.exit_status() == 0, "exit status")
        quaf.hides_text("File  Edit", "the desktop to leave the screen after Alt-X")


def check_exit(program, help_file, kind):
    with Quaf(program, help_file, "exit", TERMS[kind], after='echo "after QUAF"') as quaf:
        about_box(quaf)
        quaf.keys("Enter", "M-x")
        expect(quaf.exit_status() == 0, "exit status")
        rows = quaf.shows(lambda rows: rows[0] == "after QUAF", "the shell's line at the top")
        expect(all(row == "" for row in rows[1:]), "the screen is not clear:\n" + "\n".join(rows))
        wait_for(lambda: quaf.display("#{cursor_x} #{cursor_y}"), lambda cursor: cursor == "0 1",
                 "the cursor after the shell's line")


CALENDAR_STEPS = {"256": ("{ ← ", " → }"), "8": ("{ < ", " > }")}
BACKSPACE_KEY = {"256": "←", "8": "<"}


def check_glyphs(program, help_file, kind):
    back, on = CALENDAR_STEPS[kind]

    def glyph_problems(rows):
        wrong = []
        if not re.match(r"│%s\w+ \d{4} +%s│" % (re.escape(back), re.escape(on)), rows[2]):
            wrong.append("the calendar's steps under LANG=C: %r" % rows[2])
        keys = [row for row in rows if " C " in row and " % " in row]
        if not (keys and ("%s " % BACKSPACE_KEY[kind]) in keys[0] and "±" in keys[0]):
            wrong.append("the calculator's first keys under LANG=C: %r" % keys)
        if not any(" + " in row and " = " in row for row in rows):
            wrong.append("the calculator's + key")
        return wrong

    with Quaf(program, help_file, "glyphs", TERMS[kind], lang="C") as quaf:
        quaf.shows_text("QUAF 2.2", "the About box")
        quaf.keys("Enter", "M-t", "l")
        quaf.shows_text("Su Mo Tu", "the calendar")
        quaf.keys("M-t", "c")
        wait_until_right(quaf.glyph_screen, glyph_problems, "the calendar and the calculator under LANG=C")
        quaf.keys("M-F3", "M-F3", "M-x")
        expect(quaf.exit_status() == 0, "exit status")


CHECKS = {"session": check_session, "fatal": check_fatal, "hostile": check_hostile, "sigterm": check_sigterm,
          "resize": check_resize, "shell": check_shell, "monochrome": check_monochrome, "exit": check_exit,
          "glyphs": check_glyphs}


if __name__ == "__main__":
    sys.exit(script_main(__doc__, CHECKS))
