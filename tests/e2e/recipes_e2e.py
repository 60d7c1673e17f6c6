#!/usr/bin/python3
"""End-to-end check of the recipe book in the installed QUAF, in tmux.

Usage: recipes_e2e.py QUAF HELPFILE TERM-KIND

Installs QUAF into a fresh data directory and uses it in two runs as a brewer would.
First run: a new recipe typed (Alt-N), saved with F2 and its details filled in; a
template written and saved likewise; the sort order set to "By Recipe Name"; Alt-X.
The recipe table is then read with another dBase reader (dbfread): both recipes'
fields and texts exactly. Second run: the recipe list shows the names alone (the sort
order survived the restart); the recipe is found by typing the first letters of its
name, its text is there, it is changed, saved and replaced; Get Template opens a copy
of the template, saved as a new recipe; the first recipe is deleted from its window
with File, Delete; Alt-X. The table is read again: the changed text, the new recipe,
the deleted one marked so.

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is
bounded and the tmux server is always killed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, about_box, script_main  # noqa: E402
from tmux_driver import expect  # noqa: E402

from dbfread import DBF  # noqa: E402


def recipes(data, deleted=False):
    """The recipe table's records (the deleted ones with `deleted`), the placeholder left
    out, each as a dict of its fields; the text as the memo holds it."""
    table = DBF(os.path.join(data, "QUAFRCP.DBF"), encoding="cp437", char_decode_errors="strict")
    records = table.deleted if deleted else table.records
    return [dict(record) for record in records if record["ID_RCP"] != 0]


def first_run(quaf):
    about_box(quaf)
    quaf.keys("Enter")
    quaf.hides_text("QUAF 2.2", "the About box to close")
    quaf.keys("M-n")
    quaf.shows_text(" Untitled ", "a new recipe window")
    quaf.keys("-l", "Pale Ale #3")
    quaf.keys("Enter")
    quaf.keys("-l", "OG 1.048 FG 1.012")
    quaf.keys("Enter")
    quaf.keys("-l", "Mash at 152F")
    quaf.shows_text("Mash at 152F", "the typed text")
    quaf.keys("F2")
    rows = quaf.shows_text("QUAF Recipe Details", "the details dialog")
    expect(any("Pale Ale #3" in row for row in rows) and any("1.048" in row and "1.012" in row for row in rows),
           "the proposed name and gravities:\n" + "\n".join(rows))
    quaf.keys("Tab")
    quaf.keys("-l", "American Ale")
    quaf.keys("Tab")
    quaf.keys("-l", "All Grain")
    quaf.keys("Tab", "Tab", "Tab")
    quaf.keys("-l", "5")
    quaf.keys("Tab")
    quaf.keys("-l", "4")
    quaf.keys("Enter")
    quaf.shows(lambda rows: " Pale Ale #3 " in rows[1] and "QUAF Recipe Details" not in "".join(rows),
               "the window titled with the recipe's name")

    quaf.keys("M-n")
    quaf.shows_text(" Untitled ", "a second recipe window")
    quaf.keys("-l", "Template Stout")
    quaf.keys("Enter")
    quaf.keys("-l", "Roast barley 1 lb")
    quaf.keys("F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog of the template")
    quaf.keys("-l", "Template Stout")
    quaf.keys("Tab")
    quaf.keys("-l", "Stout")
    quaf.keys("Enter")
    quaf.shows(lambda rows: " Template Stout " in rows[2], "the template's window titled")

    quaf.keys("M-o", "s")
    quaf.shows_text("Quaf Recipe Sort Order", "the sort order dialog")
    quaf.keys("Down", "Enter")
    quaf.hides_text("Quaf Recipe Sort Order", "the sort order dialog to close")
    quaf.keys("M-x")


def second_run(quaf):
    about_box(quaf)
    quaf.keys("Enter")
    quaf.hides_text("QUAF 2.2", "the About box to close")
    quaf.keys("F3")
    rows = quaf.shows_text("Recipe Sel", "the recipe list")
    expect(any("\u2551 Name " in row for row in rows) and any("\u2551 Pale Ale #3" in row for row in rows),
           "the list by name after the restart:\n" + "\n".join(rows))
    quaf.keys("-l", "Pal")
    quaf.keys("Enter")
    # Waits for the text too: the title row can be drawn before the rows below it.
    quaf.shows(lambda rows: " Pale Ale #3 " in rows[1] and rows[2].startswith("\u2551Pale Ale #3 ") and
               rows[3].startswith("\u2551OG 1.048 FG 1.012 ") and rows[4].startswith("\u2551Mash at 152F "),
               "the recipe in its window with its text")
    quaf.keys("-l", "Hops: Cascade. ")
    quaf.keys("F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog")
    quaf.keys("Enter")
    quaf.shows_text("Replace Pale Ale #3?", "the question before replacing")
    quaf.keys("y")
    quaf.hides_text("Replace Pale Ale #3?", "the question to close")

    quaf.keys("M-f", "t")
    rows = quaf.shows_text("Recipe Sel", "the template list")
    expect(any("Template Stout" in row for row in rows) and not any("Pale Ale #3" in row for row in rows[5:18]),
           "only the template is listed:\n" + "\n".join(rows))
    quaf.keys("Enter")
    quaf.shows(lambda rows: " Untitled " in rows[2] and "Roast barley 1 lb" in rows[4], "the copy of the template")
    quaf.keys("F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog of the copy")
    quaf.keys("-l", "Oatmeal Stout")
    quaf.keys("Enter")
    quaf.shows(lambda rows: " Oatmeal Stout " in rows[2], "the new recipe's window titled")
    quaf.keys("M-F3")
    quaf.hides_text(" Oatmeal Stout ", "the new recipe's window to close")

    quaf.keys("M-f", "d")
    quaf.shows_text("Pale Ale #3 to be deleted.", "the question before deleting")
    quaf.keys("y")
    quaf.hides_text(" Pale Ale #3 ", "the deleted recipe's window to close")
    quaf.keys("M-x")


def check_book(program, help_file, kind):
    # The pane runs QUAF twice in the same data directory: the first run's status goes
    # to status, the second run starts once status.go is there and leaves status2.
    with Quaf(program, help_file, "recipes", TERMS[kind],
              after='while ! test -e "$2.go"; do sleep 0.02; done; ./QUAF; echo "$?" > "$2"2') as quaf:
        first_run(quaf)
        status = quaf.exit_status()
        expect(status == 0, "the first run's exit status %d" % status)
        stored = recipes(quaf.data)
        expect(stored == [
            {"ID_RCP": 1, "NAM_RCP": "Pale Ale #3", "CAT_RCP": "American Ale", "QTY_RCP": 5.0, "TME_AGE_WK": 4,
             "TXT_METHOD": "All Grain", "AVG_SG": 1.048, "AVG_FG": 1.012,
             "TXT_RCP": "Pale Ale #3\r\nOG 1.048 FG 1.012\r\nMash at 152F\r\n"},
            {"ID_RCP": 2, "NAM_RCP": "Template Stout", "CAT_RCP": "Stout", "QTY_RCP": 0.0, "TME_AGE_WK": 0,
             "TXT_METHOD": "", "AVG_SG": 0.0, "AVG_FG": 0.0, "TXT_RCP": "Template Stout\r\nRoast barley 1 lb\r\n"},
        ], "the recipes after the first run: %r" % stored)

        open(quaf.status_path + ".go", "w").close()
        quaf.status_path += "2"
        second_run(quaf)
        status = quaf.exit_status()
        expect(status == 0, "the second run's exit status %d" % status)
        # A text loaded from the table ends with a line end, so saved again it ends with an
        # empty line, which QUAF does not show.
        stored = recipes(quaf.data)
        expect([(r["ID_RCP"], r["NAM_RCP"], r["CAT_RCP"], r["TXT_RCP"]) for r in stored] == [
            (2, "Template Stout", "Stout", "Template Stout\r\nRoast barley 1 lb\r\n"),
            (3, "Oatmeal Stout", "", "Template Stout\r\nRoast barley 1 lb\r\n\r\n"),
        ], "the recipes after the second run: %r" % stored)
        deleted = recipes(quaf.data, deleted=True)
        expect([(r["ID_RCP"], r["NAM_RCP"], r["TXT_RCP"]) for r in deleted] == [
            (1, "Pale Ale #3", "Hops: Cascade. Pale Ale #3\r\nOG 1.048 FG 1.012\r\nMash at 152F\r\n\r\n"),
        ], "the deleted recipe, changed before: %r" % deleted)


if __name__ == "__main__":
    sys.exit(script_main(__doc__, check_book, ("256", "8")))
