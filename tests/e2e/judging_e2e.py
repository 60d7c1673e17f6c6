#!/usr/bin/python3
"""End-to-end check of judging in the installed QUAF, in tmux.

Usage: judging_e2e.py QUAF HELPFILE DATA-MAKER

DATA-MAKER (judging_e2e_data) fills a fresh data directory with a recipe and one saved
log entry. QUAF then runs there with QUAF_PRINTER naming a file, as a person would use
it: File, Open Log picks the entry; Tools, Judge Log Entry opens a new judging sheet at
once; a judge, a date, a raised clarity score and a comment are typed and OK stores
the tasting; Judge Log Entry again lists it in "Judging Maintenance"; Edit opens it
with what was typed; Print prints the judging report into the file; Alt-X ends QUAF.
The tasting's record is then checked in QUAFTST.DBF and the report in the file.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import Quaf, about_box  # noqa: E402
from tmux_driver import WAIT_SECONDS, expect, run_check  # noqa: E402

# The tasting as stored: not deleted, log entry 1, tasting 1, the judge, 03/29/1996,
# clarity 2 and the other scores 1, the comments at memo block 1.
RECORD = (b" " + b"    1" + b" 1" + b"Ann".ljust(25) + b"19960329" + b"2" + b"1" + b"1" + b" 1" + b"1" + b"1" +
          b"1" + b" 1" + b"1".rjust(10))


def check_judge(program, help_file, data_maker):
    def prepare(data):
        subprocess.run([data_maker, data], check=True, timeout=WAIT_SECONDS)

    with Quaf(program, help_file, "judge", "tmux-256color", prepare=prepare,
              env=["QUAF_PRINTER=report.txt"]) as quaf:
        about_box(quaf)
        quaf.keys("Enter", "M-l")
        quaf.shows_text("Log Selection", "the log selection list")
        quaf.keys("Enter")
        quaf.shows_text("Log Details", "the log window")
        quaf.keys("M-t", "j")
        quaf.shows_text("Recipe Judging", "a new judging sheet at once")
        quaf.shows_text("Total Score          8", "the total of a new sheet")
        quaf.literal("Ann")
        quaf.keys("Tab")
        quaf.literal("03291996")
        quaf.keys("Tab", "Up")
        quaf.shows_text("Total Score          9", "the total after raising clarity")
        quaf.keys(*(["Tab"] * 8))
        quaf.literal("Malty nose")
        quaf.keys("Tab", "Enter")
        quaf.hides_text("Recipe Judging", "the sheet to close with OK")
        quaf.keys("M-t", "j")
        quaf.shows(lambda rows: any("Judging Maintenance" in row for row in rows) and
                   any("03/29/1996 Ann" in row for row in rows), "the judging list with the tasting's line")
        quaf.keys("Tab", "Tab", "Enter")  # Edit
        quaf.shows(lambda rows: any("Judged By  Ann" in row for row in rows) and
                   any("Malty nose" in row for row in rows) and any("Total Score          9" in row for row in rows),
                   "the sheet of the stored tasting")
        quaf.keys("BTab", "BTab", "Enter")  # Print
        quaf.shows_text("Print Recipe Judging?", "the print question")
        quaf.keys("y")
        quaf.shows_text("Report appended to", "where the report went")
        quaf.keys("Enter")
        quaf.hides_text("Report appended to", "the notice to close")
        quaf.keys("Escape")
        quaf.hides_text("Recipe Judging", "the sheet to close")
        quaf.keys("Escape")
        quaf.hides_text("Judging Maintenance", "the list to close")
        quaf.keys("M-x")
        status = quaf.exit_status()
        expect(status == 0, "exit status %d:\n%s" % (status, "\n".join(quaf.screen())))
        table = open(os.path.join(quaf.data, "QUAFTST.DBF"), "rb").read()
        expect(table[449 + 61:449 + 2 * 61] == RECORD, "the tasting's record: %r" % table[449 + 61:449 + 2 * 61])
        printed = open(os.path.join(quaf.data, "report.txt"), "rb").read().decode("utf-8")
        for line in ("QUAF Judging Report", "Pale Ale", "   Category        : Ale",
                     "   Judged by       : Ann\r\n", "   Judged on       : 03/29/1996\r\n",
                     "   Age when tasted : 14 days\r\n", "     Clarity       :  2\r\n",
                     "   Total           :  9\r\n", "   Comments:\r\nMalty nose\r\n"):
            expect(line in printed, "%r in the report:\n%s" % (line, printed))
        expect("\f" not in printed, "a form feed in a one-page judging report")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    return run_check(check_judge, os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3]))


if __name__ == "__main__":
    sys.exit(main())
