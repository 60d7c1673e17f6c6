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
  sigterm   SIGTERM while the About box waits: an orderly end with status 143

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is bounded
and the tmux server is always killed.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_e2e import WAIT_SECONDS, CheckFailed, expect, run_check  # noqa: E402

TERMS = {"256": "tmux-256color", "8": "xterm"}

DATA_FILES = ["HOPLID.IND", "HOPNAM.IND", "LOGID.IND", "QUAFHOP.DBF", "QUAFHST.DAT", "QUAFLOG.DBF",
              "QUAFLOG.DBT", "QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFTST.DBF", "QUAFTST.DBT", "RCPID.IND",
              "RCPLID.IND", "RCPNAM.IND", "TSTID.IND"]
# The history file a run that used only the pick lists' defaults leaves.
DEFAULT_HISTORY = b"S0\r\nCPale Ale\r\nMExtract\r\n"


class Quaf:
    """QUAF installed in a scratch data directory, running in its own tmux server."""

    def __init__(self, program, help_file, check, term, prepare=None):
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
        script = 'cd "$1" && ./QUAF; echo "$?" > "$2"'
        command = ["env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "ESCDELAY", "TERM=" + term, "LANG=C.UTF-8",
                   "sh", "-c", script, "sh", self.data, self.status_path]
        self.tmux("-f", config, "new-session", "-d", "-s", "e2e", "-x", "80", "-y", "25",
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
        return self.tmux("capture-pane", "-p", "-t", "e2e", *(["-S", "-"] if history else [])).split("\n")

    def shows(self, test, what, history=False):
        """Waits until the screen passes `test` (rows -> bool); returns the rows."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            rows = self.screen(history)
            if len(rows) >= 25 and test(rows):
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
    quaf = Quaf(program, help_file, "fatal", TERMS[kind], prepare=damage_test_table)
    try:
        status = quaf.exit_status()
        expect(status == 210, "exit status %d" % status)
        rows = quaf.shows(lambda rows: "Program halted." in rows, "the fatal error report", history=True)
        expect(any(row.startswith("Error # 210 (") for row in rows), "the error line:\n" + "\n".join(rows))
        expect(any(row == "-" * 80 for row in rows), "the report's closing line:\n" + "\n".join(rows))
        expect(not any("File  Edit" in row for row in rows), "full-screen mode was not left:\n" + "\n".join(rows))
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


CHECKS = {"session": check_session, "fatal": check_fatal, "sigterm": check_sigterm}


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CHECKS or sys.argv[4] not in TERMS:
        print(__doc__, file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[3]], sys.argv[1], sys.argv[2], sys.argv[4])


if __name__ == "__main__":
    sys.exit(main())
