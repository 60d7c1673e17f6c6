#!/usr/bin/python3
"""End-to-end checks of the recipe exchange in the installed QUAF, in tmux.

Usage: exchange_e2e.py QUAF HELPFILE CHECK TERM-KIND

  qrx      In a first data directory two recipes are typed and saved, and Options,
           Export to QRX file writes them to an exchange file (its bytes checked). A
           second QUAF in a fresh data directory imports that file with Options, Import
           QRX file: both recipes are in the recipe list and one opens with its text; the
           table is then read with another dBase reader (dbfread).
  beerxml  A BeerXML file of three recipes, as another brewing program writes it, is
           imported with Options, Import BeerXML file: its notice counts them, they are
           listed, and one opens with its ingredients in its text; Options, Export to
           BeerXML file then writes the book, which Python's own XML parser reads back.

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is bounded
and the tmux servers are always killed.
"""

import os
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, about_box, choose_file, script_main  # noqa: E402
from tmux_driver import expect, wait_for  # noqa: E402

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


BEERXML = """<?xml version="1.0" encoding="ISO-8859-1"?>
<RECIPES>
<RECIPE><NAME>Club Bitter</NAME><VERSION>1</VERSION><TYPE>All Grain</TYPE><BATCH_SIZE>18.93</BATCH_SIZE>
 <STYLE><NAME>Ordinary Bitter</NAME></STYLE><OG>1.038</OG><FG>1.010</FG>
 <FERMENTABLES><FERMENTABLE><NAME>Maris Otter</NAME><TYPE>Grain</TYPE><AMOUNT>3.6287</AMOUNT><COLOR>3</COLOR>
 </FERMENTABLE></FERMENTABLES>
 <HOPS><HOP><NAME>Fuggles</NAME><ALPHA>4.5</ALPHA><AMOUNT>0.0283495</AMOUNT><USE>Boil</USE><TIME>60</TIME></HOP></HOPS>
 <NOTES>Serve at cellar temperature.</NOTES></RECIPE>
<RECIPE><NAME>Dry Stout</NAME><TYPE>Extract</TYPE><STYLE><NAME>Stout</NAME></STYLE><NOTES>Roast barley.</NOTES></RECIPE>
<RECIPE><NAME>Weizen</NAME><TYPE>All Grain</TYPE><STYLE><NAME>Wheat</NAME></STYLE></RECIPE>
</RECIPES>
"""


def check_beerxml(program, help_file, kind):
    exchange = tempfile.TemporaryDirectory(prefix="quaf-e2e-beerxml-")
    source = os.path.join(exchange.name, "club.xml")
    target = os.path.join(exchange.name, "book")
    with open(source, "w", encoding="latin-1") as club:
        club.write(BEERXML)
    with exchange, Quaf(program, help_file, "exchange-beerxml", TERMS[kind]) as quaf:
        past_about(quaf)
        choose_file(quaf, "b", "Open file", source)
        quaf.shows_text("3 recipes imported, 0 already in the recipe book.", "the import's notice")
        quaf.keys("Enter")
        quaf.hides_text("recipes imported", "the notice to close")
        quaf.keys("F3")
        rows = quaf.shows_text("Recipe Sel", "the recipe list")
        expect(any("Ordinary Bitter  Club Bitter" in row for row in rows) and
               any("Stout            Dry Stout" in row for row in rows) and
               any("Wheat            Weizen" in row for row in rows),
               "the three imported recipes listed:\n" + "\n".join(rows))
        quaf.keys("Enter")
        rows = quaf.shows(lambda rows: " Club Bitter " in rows[1], "the first recipe in its window")
        text = "\n".join(rows)
        expect("Fermentables:" in text and "8.00 lb  Maris Otter" in text and "Hops:" in text and
               "1.00 oz  Fuggles" in text and "Serve at cellar temperature." in text,
               "the recipe's text with its ingredients:\n" + text)
        quaf.keys("M-F3")
        quaf.hides_text(" Club Bitter ", "the recipe window to close")
        choose_file(quaf, "e", "Export To", target)
        wait_for(lambda: os.path.exists(target + ".xml"), bool, "the BeerXML file")
        quaf.keys("M-x")
        expect(quaf.exit_status() == 0, "QUAF's exit status")
        book = ElementTree.parse(target + ".xml").getroot()
        recipes = [(r.findtext("NAME"), r.findtext("STYLE/NAME"), r.findtext("TYPE")) for r in book.findall("RECIPE")]
        expect(recipes == [("Club Bitter", "Ordinary Bitter", "All Grain"), ("Dry Stout", "Stout", "Extract"),
                           ("Weizen", "Wheat", "All Grain")], "the exported recipes: %r" % recipes)
        notes = book.find("RECIPE").findtext("NOTES")
        expect("Maris Otter" in notes and "Fuggles" in notes, "the exported text: %r" % notes)


CHECKS = {"qrx": check_qrx, "beerxml": check_beerxml}


if __name__ == "__main__":
    sys.exit(script_main(__doc__, CHECKS))
