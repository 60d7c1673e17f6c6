#!/usr/bin/python3
"""End-to-end checks of the installed QUAF program in tmux.

Usage: quaf_e2e.py QUAF HELPFILE CHECK TERM-KIND

Installs QUAF and its help file into a fresh data directory (as scripts/run does),
starts it there in a private tmux server and uses it as a person would:

  session   the first start with its About box, every menu opened with its
            Alt-letter and closed, F1 help shown and closed, the calculator and the
            calendar opened and closed, Alt-X: exit status 0 and the data files there
  fatal     a damaged table: the fatal error report on the normal screen after QUAF
            left full-screen mode, and the error number as exit status
  hostile   the same in a data directory whose name holds terminal controls (a title
            change, a screen clear, status requests): the pane's title and what was on
            the screen before stay as they were, and the report shows the name readably
  sigterm   SIGTERM while the About box waits: an orderly end with status 143

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every check waits for
what it looks at (tmux_driver.py bounds each wait), and the tmux server is always killed.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_driver import TmuxServer, expect, run_check, wait_for  # noqa: E402

TERMS = {"256": "tmux-256color", "8": "xterm"}

DATA_FILES = ["HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF", "QUAFLOG.DBF", "QUAFLOG.DBT",
              "QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFTST.DBF", "QUAFTST.DBT", "RCPID.IND", "RCPLID.IND",
              "RCPNAM.IND", "TSTID.IND"]

# Before QUAF starts, the pane's title is set and a line is written on the normal screen,
# so that a check can tell whether anything QUAF wrote changed them.
TITLE = "before-quaf"
BEFORE = "BEFORE-QUAF"


class Quaf(TmuxServer):
    """QUAF installed in a scratch data directory, running in its own tmux server."""

    def __init__(self, program, help_file, check, term, prepare=None, data_name="data"):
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
                  "echo \"$?\" > \"$2\"" % (TITLE, BEFORE))
        self.start(term, "C.UTF-8", script, [self.directory.name, self.status_path, self.pid_path])

    def shows_text(self, text, what):
        return self.shows(lambda rows: any(text in row for row in rows), what)

    def hides_text(self, text, what):
        return self.shows(lambda rows: not any(text in row for row in rows), what)

    def exit_status(self):
        text = wait_for(lambda: self.file_text(self.status_path), lambda text: text.strip(), "QUAF to end")
        return int(text)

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


def about_box(quaf):
    quaf.shows(lambda rows: "About" in rows[7] and "QUAF 2.2" in rows[8] and
               "A Brewer's cookbook and log program" in rows[10] and "Data directory:" in rows[12] and
               os.path.realpath(quaf.data) in rows[13], "the About box with the data directory")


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


def damage_test_table(data):
    with open(os.path.join(data, "QUAFTST.DBF"), "wb") as table:
        table.write(b"not a table")


def check_fatal(program, help_file, kind):
    with Quaf(program, help_file, "fatal", TERMS[kind], prepare=damage_test_table) as quaf:
        status = quaf.exit_status()
        expect(status == 210, "exit status %d" % status)
        rows = quaf.report()
        expect(rows == [BEFORE, "Program halted.", "Error # 210 (Not a dBASE table)",
                        os.path.realpath(quaf.data) + "/QUAFTST.DBF is not a dBASE database.", "-" * 80],
               "the report on the normal screen after full-screen mode was left:\n" + "\n".join(rows))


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


CHECKS = {"session": check_session, "fatal": check_fatal, "hostile": check_hostile, "sigterm": check_sigterm}


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CHECKS or sys.argv[4] not in TERMS:
        print(__doc__, file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[3]], sys.argv[1], sys.argv[2], sys.argv[4])


if __name__ == "__main__":
    sys.exit(main())
