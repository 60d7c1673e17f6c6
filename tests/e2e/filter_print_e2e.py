#!/usr/bin/python3
"""End-to-end check of the recipe filter and of printing in the installed QUAF, in tmux.

Usage: filter_print_e2e.py QUAF HELPFILE TERM-KIND

Installs QUAF into a fresh data directory and starts it with QUAF_PRINTER naming a
file beside it. Three recipes are typed and saved (two ales, one of them weak, and a
stout). Search, Filter QUAF Recipes with the category Ale and a minimum starting
gravity of 1.040 lists the strong ale alone, with the UnFilter button; it is opened and
Alt-P prints it: QUAF says where the report went. UnFilter in the next Get Recipe drops
the filter, and the Get Recipe after it lists all three. After Alt-X the file holds the
report as UTF-8: its heading, statistics and text, ended by a form feed.

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is
bounded and the tmux server is always killed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, about_box, script_main  # noqa: E402
from tmux_driver import expect  # noqa: E402

RECIPES = [("Pale Ale", "Ale", "1.048", "1.010"), ("Session Ale", "Ale", "1.032", "1.008"),
           ("Dry Stout", "Stout", "1.042", "1.010")]


def new_recipe(quaf, name, category, starting, finishing):
    quaf.keys("M-n")
    quaf.shows_text(" Untitled ", "a new recipe window")
    quaf.keys("-l", name)
    quaf.keys("Enter")
    quaf.keys("-l", "OG %s FG %s" % (starting, finishing))
    quaf.keys("F2")
    rows = quaf.shows_text("QUAF Recipe Details", "the details dialog")
    expect(any(name in row for row in rows) and any(starting in row and finishing in row for row in rows),
           "the proposed name and gravities:\n" + "\n".join(rows))
    quaf.keys("Tab")
    quaf.keys("-l", category)
    quaf.keys("Enter")
    quaf.shows(lambda rows: (" %s " % name) in "".join(rows[1:4]) and "QUAF Recipe Details" not in "".join(rows),
               "the window titled " + name)
    quaf.keys("M-F3")
    quaf.hides_text(" %s " % name, "the window of %s to close" % name)


def listed(rows):
    """The recipe names the selection shows."""
    return [name for name, _, _, _ in RECIPES if any(name in row for row in rows)]


def check_filter_and_print(program, help_file, kind):
    with Quaf(program, help_file, "filter", TERMS[kind], env=["QUAF_PRINTER=../reports.txt"]) as quaf:
        report_path = os.path.join(os.path.dirname(quaf.data), "reports.txt")
        about_box(quaf)
        quaf.keys("Enter")
        quaf.hides_text("QUAF 2.2", "the About box to close")
        for recipe in RECIPES:
            new_recipe(quaf, *recipe)

        quaf.keys("M-s", "q")
        quaf.shows_text("QUAF Filter", "the filter dialog")
        quaf.keys("-l", "Ale")
        quaf.keys("Tab", "Tab")
        quaf.keys("-l", "1.040")
        quaf.keys("Enter")
        rows = quaf.shows_text("Recipe Selection", "the filtered recipe list")
        expect(listed(rows) == ["Pale Ale"] and any("UnFilter" in row for row in rows),
               "only the strong ale, with UnFilter:\n" + "\n".join(rows))

        quaf.keys("Enter")
        quaf.shows(lambda rows: " Pale Ale " in rows[1], "the strong ale in its window")
        quaf.keys("M-p")
        quaf.shows_text("Print Recipe", "the print dialog")
        quaf.keys("Enter")
        rows = quaf.shows_text("Report appended to", "where the report went")
        expect("reports.txt." in "".join(row.strip() for row in rows), "the file named:\n" + "\n".join(rows))
        quaf.keys("Enter")
        quaf.hides_text("Report appended to", "the notice to close")

        quaf.keys("F3")
        quaf.shows_text("UnFilter", "the list still filtered")
        quaf.keys("Tab", "Enter")
        quaf.hides_text("Recipe Selection", "UnFilter to close the list")
        quaf.keys("F3")
        rows = quaf.shows_text("Recipe Selection", "the recipe list")
        expect(sorted(listed(rows)) == sorted(name for name, _, _, _ in RECIPES) and
               not any("UnFilter" in row for row in rows), "every recipe, no UnFilter:\n" + "\n".join(rows))
        quaf.keys("Escape")
        quaf.hides_text("Recipe Selection", "the list to close")
        quaf.keys("M-x")
        status = quaf.exit_status()
        expect(status == 0, "exit status %d" % status)

        with open(report_path, "rb") as report_file:
            report = report_file.read().decode("utf-8")
        lines = report.split("\r\n")
        expect(lines[0] == " " * 27 + "QUAF Recipe Report" + " " * 24 + "Page:   1" and
               lines[1].endswith(" " * 8 + "Pale Ale" + " " * 42) and lines[2] == "" and
               lines[3:11] == ["   Category         : Ale            ", "   Method           :                ",
                               "   Starting Gravity : 1.048", "   Ending Gravity   : 1.010",
                               "   Alcohol content  : 4.9%", "   Recipe Makes     : 0.0 gallons.",
                               "   Age Beer         :  0 weeks.", ""] and
               lines[11:] == ["Pale Ale", "OG 1.048 FG 1.010", "\f"], "the report in the file:\n" + report)


if __name__ == "__main__":
    sys.exit(script_main(__doc__, check_filter_and_print, ("256", "8")))
