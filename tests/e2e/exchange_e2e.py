#!/usr/bin/python3
"""End-to-end checks of the recipe exchange in the installed QUAF, in tmux.

Usage: exchange_e2e.py QUAF HELPFILE CHECK TERM-KIND

  qrx      In a first data directory two recipes are typed and saved, and Options,
           Export to QRX file writes them to an exchange file (its bytes checked). A
           second QUAF in a fresh data directory imports that file with Options, Import
           QRX file: both recipes are in the recipe list and one opens with its text; the
           table is then read with another dBase reader (dbfread).

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is bounded
and the tmux servers are always killed.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, about_box  # noqa: E402
from tmux_driver import expect, run_check, wait_for  # noqa: E402

from dbfread import DBF  # noqa: E402


def recipes(data):
    table = DBF(os.path.join(data, "QUAFRCP.DBF"), encoding="cp437", char_decode_errors="strict")
    return [dict(record) for record in table.records if record["ID_RCP"] != 0]


def past_about(quaf):
    about_box(quaf)
    quaf.keys("Enter")
    quaf.hides_text("QUAF 2.2", "the About box to close")


def type_recipe(quaf, lines, name, category):
    """A new recipe window with `lines` typed, saved with F2 under `name` and `category`."""
    quaf.keys("M-n")
    quaf.shows_text(" Untitled ", "a new recipe window")
    for number, line in enumerate(lines):
        if number:
            quaf.keys("Enter")
        quaf.literal(line)
    quaf.shows_text(lines[-1], "the typed text")
    quaf.keys("F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog")
    quaf.literal(name)  # over the proposed name, which is selected
    quaf.keys("Tab")
    quaf.literal(category)
    quaf.keys("Enter")
    quaf.shows(lambda rows: (" %s " % name) in rows[1] or (" %s " % name) in rows[2], "the window titled " + name)
    quaf.keys("M-F3")
    quaf.hides_text(" %s " % name, "the window of %s to close" % name)


def choose_file(quaf, keys, title, path):
    quaf.keys("M-o", keys)
    quaf.shows_text(title, "the file dialog " + title)
    quaf.literal(path)
    quaf.keys("Enter")
    quaf.hides_text(title, "the file dialog %s to close" % title)


def check_qrx(program, help_file, kind):
    exchange = tempfile.TemporaryDirectory(prefix="quaf-e2e-qrx-")
    path = os.path.join(exchange.name, "brewclub")
    with exchange, Quaf(program, help_file, "exchange-out", TERMS[kind]) as quaf:
        past_about(quaf)
        type_recipe(quaf, ["9 lb pale malt", "Mash at 152F"], "Club Pale Ale", "Ale")
        type_recipe(quaf, ["7 lb pale malt", "1 lb roast barley"], "Club Stout, Dry", "Stout")
        choose_file(quaf, "x", "Export To", path)
        wait_for(lambda: os.path.exists(path + ".QRX"), bool, "the exchange file")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "the first QUAF's exit status")
        with open(path + ".QRX", "rb") as written:
            data = written.read()
        expect(data == b"DClub Pale Ale,Ale,0.0,0,,0.000,0.000\r\nM9 lb pale malt\r\nMMash at 152F\r\n"
                       b"DClub Stout; Dry,Stout,0.0,0,,0.000,0.000\r\nM7 lb pale malt\r\nM1 lb roast barley\r\n",
               "the exchange file: %r" % data)

        with Quaf(program, help_file, "exchange-in", TERMS[kind]) as fresh:
            past_about(fresh)
            choose_file(fresh, "i", "Open file", path)
            fresh.keys("F3")
            rows = fresh.shows_text("Recipe Sel", "the recipe list")
            expect(any("Ale              Club Pale Ale" in row for row in rows) and
                   any("Stout            Club Stout; Dry" in row for row in rows),
                   "both imported recipes listed:\n" + "\n".join(rows))
            fresh.keys("Enter")
            rows = fresh.shows(lambda rows: " Club Pale Ale " in rows[1], "the first recipe in its window")
            expect(rows[2].startswith("\u25519 lb pale malt") and rows[3].startswith("\u2551Mash at 152F"),
                   "the recipe's text:\n" + "\n".join(rows))
            fresh.keys("M-x")
            expect(fresh.exit_status() == 0, "the second QUAF's exit status")
            stored = recipes(fresh.data)
            expect([(r["ID_RCP"], r["NAM_RCP"], r["CAT_RCP"], r["TXT_RCP"]) for r in stored] == [
                (1, "Club Pale Ale", "Ale", "9 lb pale malt\r\nMash at 152F\r\n"),
                (2, "Club Stout; Dry", "Stout", "7 lb pale malt\r\n1 lb roast barley\r\n"),
            ], "the imported recipes: %r" % stored)


CHECKS = {"qrx": check_qrx}


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CHECKS or sys.argv[4] not in TERMS:
        print(__doc__, file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[3]], sys.argv[1], sys.argv[2], sys.argv[4])


if __name__ == "__main__":
    sys.exit(main())
