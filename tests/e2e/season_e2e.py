#!/usr/bin/python3
"""A brewer's season in the installed QUAF, in tmux, with keys and the mouse.

Usage: season_e2e.py QUAF HELPFILE TERM-KIND

First run, in an empty data directory with QUAF_PRINTER naming a file beside it:
two recipes imported from a QRX file and two from a BeerXML file; a recipe written
from scratch with the details dialog's pick lists (the category
and the method picked from their drop-downs, OK clicked); a template written, and
a recipe started from it with its category picked from the grown pick list; a
recipe that is deleted again; the book filtered by category and the filter
cleared; the sort order set to names; the log opened from a recipe and a batch
logged with its dates, gravities, two hop additions from the worksheet and notes;
the batch judged twice; the recipe, the log entry, labels and the judging report
printed to the file; the database packed; Alt-X.

Second run: everything is there, the sort order and the pick lists too: the book
by name, the batch in the recipe's log with everything typed, the worksheet's two
rows, both tastings, the new category in the details dialog's drop-down. Then the
book is exported to a QRX file, a text file and a BeerXML file.

At the end another dBase reader (python3-dbfread) reads every table: every record
and text as typed or imported. The printed file holds the four reports; the three
exported files hold the book.

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm). Every wait is on a
condition, bounded, and the tmux server is always killed.
"""

import os
import sys
from xml.etree import ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, about_box, choose_file, script_main, type_log_entry  # noqa: E402
from terminal_e2e import sgr  # noqa: E402
from tmux_driver import expect, wait_for  # noqa: E402

from dbfread import DBF  # noqa: E402


def click(quaf, x, y):
    """A left click on the cell (x, y), counted from 0."""
    quaf.raw(sgr(0, x + 1, y + 1) + sgr(0, x + 1, y + 1, release=True))


def click_text(quaf, text, what):
    """Waits for `text` on the screen and clicks its first character."""
    rows = quaf.shows_text(text, what)
    y = next(y for y, row in enumerate(rows) if text in row)
    click(quaf, rows[y].index(text), y)


def titled(quaf, name, what):
    """Waits for the top window (at the desktop's corner, or one row down) titled `name`."""
    return quaf.shows(lambda rows: (" %s " % name) in rows[1] + rows[2] and "Details" not in "".join(rows[3:]),
                      what)


def close_window(quaf, title):
    quaf.keys("M-F3")
    quaf.hides_text(" %s " % title, "the window %s to close" % title)


def write_recipe(quaf, lines):
    quaf.keys("M-n")
    quaf.shows_text(" Untitled ", "a new recipe window")
    for number, line in enumerate(lines):
        if number:
            quaf.keys("Enter")
        quaf.literal(line)
    quaf.keys("F2")
    return quaf.shows_text("QUAF Recipe Details", "the details dialog")


# Recipes from other brewers: two in a QRX file, two in a BeerXML file (5 gallons are
# 18.93 litres). Their names sort after the season's own recipes.
QRX_IN = (b"DVienna Lager,Lager,5.0,6,All Grain,1.048,1.012\r\nM10 lb Vienna malt\r\nMLager at 50F\r\n"
          b"DWee Heavy,Scottish Ale,3.0,8,All Grain,1.080,1.020\r\nM14 lb pale malt\r\nMBoil three hours\r\n")
BEERXML_IN = """<?xml version="1.0" encoding="ISO-8859-1"?>
<RECIPES>
<RECIPE><NAME>Witbier</NAME><VERSION>1</VERSION><TYPE>All Grain</TYPE><BATCH_SIZE>18.93</BATCH_SIZE>
 <STYLE><NAME>Belgian Wit</NAME></STYLE><OG>1.048</OG><FG>1.010</FG><NOTES>Coriander at flame-out.</NOTES></RECIPE>
<RECIPE><NAME>Yorkshire Bitter</NAME><VERSION>1</VERSION><TYPE>Extract</TYPE><BATCH_SIZE>18.93</BATCH_SIZE>
 <STYLE><NAME>Bitter</NAME></STYLE><OG>1.040</OG><FG>1.010</FG><NOTES>Serve cool.</NOTES></RECIPE>
</RECIPES>
"""


def import_recipes(quaf):
    folder = os.path.dirname(quaf.data)
    with open(os.path.join(folder, "club.QRX"), "wb") as qrx:
        qrx.write(QRX_IN)
    with open(os.path.join(folder, "club.xml"), "w", encoding="latin-1") as beerxml:
        beerxml.write(BEERXML_IN)
    choose_file(quaf, "i", "Open file", os.path.join(folder, "club.QRX"))
    choose_file(quaf, "b", "Open file", os.path.join(folder, "club.xml"))
    quaf.shows_text("2 recipes imported, 0 already in the recipe book.", "the BeerXML import's notice")
    quaf.keys("Enter")
    quaf.hides_text("recipes imported", "the notice to close")
    quaf.keys("F3")
    rows = quaf.shows_text("Recipe Sel", "the imported recipes")
    shown = "".join(rows)
    expect(all(name in shown for name in ("Vienna Lager", "Wee Heavy", "Witbier", "Yorkshire Bitter")),
           "the four imported recipes listed:\n" + "\n".join(rows))
    quaf.keys("Escape")
    quaf.hides_text("Recipe Sel", "the list to close")


def export_book(quaf):
    folder = os.path.dirname(quaf.data)
    choose_file(quaf, "x", "Export To", os.path.join(folder, "book"))
    choose_file(quaf, "t", "Export To", os.path.join(folder, "book"))
    choose_file(quaf, "e", "Export To", os.path.join(folder, "book"))
    for name in ("book.QRX", "book.TXT", "book.xml"):
        wait_for(lambda: os.path.exists(os.path.join(folder, name)), bool, name)


def first_run(quaf):
    about_box(quaf)
    quaf.keys("Enter")
    quaf.hides_text("QUAF 2.2", "the About box to close")
    import_recipes(quaf)

    # From scratch, with the pick lists' defaults from their drop-downs.
    rows = write_recipe(quaf, ["Cascade Pale Ale", "OG 1.050 FG 1.011", "Mash at 152F for an hour"])
    expect(any("Cascade Pale Ale" in row for row in rows), "the proposed name:\n" + "\n".join(rows))
    quaf.keys("Tab", "Down")
    quaf.shows(lambda rows: any("║ Pale Ale        ▲↓▌" in row for row in rows), "the category drop-down")
    quaf.keys("Enter", "Tab", "Down")
    quaf.shows(lambda rows: any("║ Extract         ▲↓▌" in row for row in rows), "the method drop-down")
    quaf.keys("Enter", "Tab", "Tab", "Tab")
    quaf.literal("5")
    quaf.keys("Tab")
    quaf.literal("4")
    quaf.shows(lambda rows: any("Extract" in row and "1.050" in row and "1.011" in row for row in rows) and
               any("makes  5 " in row and "for  4 " in row for row in rows), "the details filled in")
    click_text(quaf, "OK   ▄", "the details dialog's OK")
    titled(quaf, "Cascade Pale Ale", "the saved recipe's title")
    close_window(quaf, "Cascade Pale Ale")

    # A template (no name is proposed for it), with a category of its own.
    write_recipe(quaf, ["Template Stout", "Roast barley 1 lb", "OG 1.060 FG 1.016"])
    quaf.literal("Template Stout")
    quaf.keys("Tab")
    quaf.literal("Stout")
    quaf.keys("Enter")
    titled(quaf, "Template Stout", "the template's title")
    close_window(quaf, "Template Stout")

    # A recipe from the template, its category picked from the pick list that learnt it.
    quaf.keys("M-f", "t")
    rows = quaf.shows_text("Recipe Sel", "the template list")
    expect(any("Template Stout" in row for row in rows) and not any("Cascade" in row for row in rows),
           "only the template is listed:\n" + "\n".join(rows))
    quaf.keys("Enter")
    quaf.shows(lambda rows: " Untitled " in rows[1] and "Roast barley 1 lb" in rows[3], "the copy of the template")
    quaf.keys("C-Home")
    quaf.literal("Oatmeal Stout")
    quaf.keys("Enter")
    quaf.literal("Flaked oats 1 lb")
    quaf.keys("Enter", "F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog of the copy")
    quaf.literal("Oatmeal Stout")
    quaf.keys("Tab", "Down")
    quaf.shows(lambda rows: any("║ Pale Ale        ▲↓▌" in row for row in rows) and
               any("║ Stout " in row for row in rows), "the category drop-down with Stout")
    quaf.keys("Down", "Enter")
    quaf.shows(lambda rows: any("Stout           ▐↓▌" in row for row in rows), "Stout picked")
    quaf.keys("Enter")
    titled(quaf, "Oatmeal Stout", "the new recipe's title")
    close_window(quaf, "Oatmeal Stout")

    # The book by name from now on.
    quaf.keys("M-o", "s")
    quaf.shows_text("Quaf Recipe Sort Order", "the sort order dialog")
    quaf.keys("Down", "Enter")
    quaf.hides_text("Quaf Recipe Sort Order", "the sort order dialog to close")

    # A recipe deleted again (File, Delete from the list), so that the pack has work.
    write_recipe(quaf, ["Old Bitter", "OG 1.040 FG 1.010"])
    quaf.keys("Enter")
    titled(quaf, "Old Bitter", "the bitter's title")
    close_window(quaf, "Old Bitter")
    quaf.keys("M-f", "d")
    quaf.shows_text("Recipe Sel", "the list to delete from")
    quaf.literal("Ol")
    quaf.shows(lambda rows: any("║Ol " in row for row in rows) and any("║ Old Bitter" in row for row in rows),
               "the bitter in the list")
    quaf.keys("Enter")
    quaf.shows_text("Old Bitter to be deleted.", "the delete question")
    quaf.keys("y")
    quaf.hides_text("to be deleted.", "the question to close")

    # The book filtered by category, and the filter cleared.
    quaf.keys("M-s", "q")
    quaf.shows_text("QUAF Filter", "the filter dialog")
    quaf.literal("Stout")
    quaf.keys("Enter")
    rows = quaf.shows(lambda rows: any("Recipe Sel" in row for row in rows) and
                      any("UnFilter" in row for row in rows), "the filtered list")
    shown = "".join(rows)
    expect("Oatmeal Stout" in shown and "Template Stout" in shown and "Cascade" not in shown,
           "only the stouts:\n" + "\n".join(rows))
    click_text(quaf, "UnFilter", "the UnFilter button")
    quaf.hides_text("Recipe Sel", "UnFilter to close the list")
    quaf.keys("F3")
    rows = quaf.shows_text("Recipe Sel", "the whole book")
    shown = "".join(rows)
    expect(all(name in shown for name in ("Cascade Pale Ale", "Oatmeal Stout", "Template Stout")) and
           "Old Bitter" not in shown and "UnFilter" not in shown, "the book unfiltered:\n" + "\n".join(rows))
    quaf.keys("Escape")
    quaf.hides_text("Recipe Sel", "the list to close")

    log_a_batch(quaf)
    quaf.keys("M-o", "p")
    quaf.keys("F3")
    quaf.shows_text("Recipe Sel", "the list after the pack")
    quaf.keys("Escape")
    quaf.hides_text("Recipe Sel", "the list to close")
    quaf.keys("M-x")


def log_a_batch(quaf):
    quaf.keys("F3")
    quaf.shows_text("Recipe Sel", "the recipe list")
    quaf.literal("Cas")
    quaf.keys("Enter")
    titled(quaf, "Cascade Pale Ale", "the recipe's window")
    # A recipe without a log opens its first entry at once.
    quaf.keys("M-l")
    quaf.shows_text("Recipe Name: Cascade Pale Ale", "a new log entry")
    type_log_entry(quaf, "03011997", "1.052", "03221997", "1.011", "5.3%",
                   ["Pitched at 66F", "Bottled with corn sugar"])

    # Two hop additions: the default hop from the drop-down, and a hop typed in.
    quaf.keys("M-t", "h")
    quaf.shows_text("Hop IBU information", "the worksheet")
    quaf.literal("1")
    quaf.keys("Tab", "Down")
    quaf.shows(lambda rows: any("║ Cascade" in row and "▲↓▌" in row for row in rows), "the hop drop-down")
    quaf.keys("Enter", "Tab")
    quaf.literal("5.5")
    quaf.keys("Tab")
    quaf.literal("60")
    quaf.keys("Tab")
    quaf.literal("0.5")
    quaf.keys("Tab")
    quaf.literal("Saaz")
    quaf.keys("Tab")
    quaf.literal("3.5")
    quaf.keys("Tab")
    quaf.literal("5")
    quaf.keys("Enter")
    quaf.shows(lambda rows: "Hop IBUs   26.8" in rows[8] and "Hop IBU information" not in "".join(rows),
               "the total in the log window")
    quaf.keys("F2")
    quaf.shows_text("Log Entry has been saved", "the save")
    quaf.keys("Enter")
    quaf.hides_text("Log Entry has been saved", "the notice to close")

    # Judged twice: the first sheet opens at once, the second from the list's Add.
    quaf.keys("M-t", "j")
    judge(quaf, "Ann", "03291997", ["Up"], "Malty nose")
    quaf.keys("M-t", "j")
    quaf.shows(lambda rows: any("Judging Maintenance" in row for row in rows) and
               any("03/29/1997 Ann" in row for row in rows), "the first tasting listed")
    click_text(quaf, "Add ▄", "the Add button")
    judge(quaf, "Bob", "04051997", [], "Hoppy finish")
    rows = quaf.shows(lambda rows: any("03/29/1997 Ann" in row for row in rows) and
                      any("04/05/1997 Bob" in row for row in rows), "both tastings listed")
    # The judging report, from Ann's sheet.
    click_text(quaf, "03/29/1997 Ann", "Ann's tasting")
    click_text(quaf, "Edit ▄", "the Edit button")
    quaf.shows_text("Judged By  Ann", "Ann's sheet")
    click_text(quaf, "Print  ▄", "the sheet's Print button")
    quaf.shows_text("Print Recipe Judging?", "the print question")
    quaf.keys("y")
    printed(quaf)
    quaf.keys("Escape")
    quaf.hides_text("Recipe Judging", "the sheet to close")
    quaf.keys("Escape")
    quaf.hides_text("Judging Maintenance", "the judging list to close")

    # The log entry and its labels printed.
    quaf.keys("M-p")
    quaf.shows_text("Print", "the log report's question")
    quaf.keys("y")
    printed(quaf)
    quaf.keys("M-t", "p")
    quaf.shows_text("Print Beer Label", "the labels dialog")
    quaf.keys("Enter")
    printed(quaf)
    close_window(quaf, "Log Details")

    # The recipe printed with its log.
    quaf.keys("M-p")
    quaf.shows_text("Print Recipe", "the print dialog")
    quaf.keys("Enter")
    printed(quaf)
    close_window(quaf, "Cascade Pale Ale")


def judge(quaf, judge_name, date, scores, comments):
    quaf.shows(lambda rows: any("Recipe Judging" in row for row in rows) and
               any("Total Score" in row for row in rows), "a judging sheet")
    quaf.literal(judge_name)
    quaf.keys("Tab")
    quaf.literal(date)
    quaf.keys("Tab", *scores)
    quaf.keys(*(["Tab"] * 8))
    quaf.literal(comments)
    quaf.keys("Tab", "Enter")
    quaf.hides_text("Recipe Judging", "the sheet to close")


def printed(quaf):
    quaf.shows_text("Report appended to", "where the report went")
    quaf.keys("Enter")
    quaf.hides_text("Report appended to", "the notice to close")


def second_run(quaf):
    about_box(quaf)
    quaf.keys("Enter")
    quaf.hides_text("QUAF 2.2", "the About box to close")
    quaf.keys("F3")
    rows = quaf.shows_text("Recipe Sel", "the recipe list")
    # By name: the names alone, in their order.
    listed = [y for y, row in enumerate(rows) for name in ("Cascade Pale Ale", "Oatmeal Stout", "Template Stout")
              if ("║ " + name) in row]
    expect(any("║ Name " in row for row in rows) and len(listed) == 3 and listed == sorted(listed) and
           listed[2] - listed[0] == 2, "the three recipes by name after the restart:\n" + "\n".join(rows))
    quaf.literal("Cas")
    quaf.keys("Enter")
    rows = titled(quaf, "Cascade Pale Ale", "the recipe's window")
    expect(rows[2].startswith("║Cascade Pale Ale ") and rows[3].startswith("║OG 1.050 FG 1.011 ") and
           rows[4].startswith("║Mash at 152F for an hour "), "the recipe's text:\n" + "\n".join(rows))

    # The details dialog's drop-down holds the category the first run taught it.
    quaf.keys("F2")
    quaf.shows_text("QUAF Recipe Details", "the details dialog")
    quaf.keys("Tab", "Down")
    quaf.shows(lambda rows: any("║ Pale Ale        ▲↓▌" in row for row in rows) and
               any("║ Stout " in row for row in rows), "the category drop-down with Stout")
    quaf.keys("Escape")
    quaf.shows(lambda rows: not any("▲↓▌" in row for row in rows), "the drop-down to close")
    quaf.keys("Escape")
    quaf.hides_text("QUAF Recipe Details", "the details dialog to close")

    quaf.keys("M-l")
    rows = quaf.shows(lambda rows: any("--- New Entry ---" in row for row in rows) and
                      any("03/01/1997  Cascade Pale Ale" in row for row in rows), "the recipe's log")
    quaf.keys("Down", "Enter")
    rows = quaf.shows(lambda rows: "Date Started  03/01/1997" in rows[6] and "Gravity   1.052" in rows[6] and
                      "Date Bottled  03/22/1997" in rows[7] and "Gravity  1.011" in rows[7] and
                      "Hop IBUs   26.8" in rows[8] and "Alcohol Content    5.3%" in rows[8] and "Pitched at 66F" in rows[11] and
                      "Bottled with corn sugar" in rows[12], "the batch as it was typed")
    quaf.keys("M-t", "h")
    quaf.shows(lambda rows: any("1.00" in row and "Cascade" in row and "5.5" in row and "60" in row for row in rows) and
               any("0.50" in row and "Saaz" in row and "3.5" in row and " 5 " in row for row in rows),
               "the worksheet's two rows")
    quaf.keys("Escape")
    quaf.hides_text("Hop IBU information", "the worksheet to close")
    quaf.keys("M-t", "j")
    quaf.shows(lambda rows: any("03/29/1997 Ann" in row for row in rows) and
               any("04/05/1997 Bob" in row for row in rows), "both tastings")
    quaf.keys("Escape")
    quaf.hides_text("Judging Maintenance", "the judging list to close")
    close_window(quaf, "Log Details")
    close_window(quaf, "Cascade Pale Ale")
    export_book(quaf)
    quaf.keys("M-x")


def records(data, table, deleted=False):
    dbf = DBF(os.path.join(data, table + ".DBF"), encoding="cp437", char_decode_errors="strict")
    return [dict(record) for record in (dbf.deleted if deleted else dbf.records)]


def check_tables(data):
    recipes = [r for r in records(data, "QUAFRCP") if r["ID_RCP"] != 0]
    values = [(r["NAM_RCP"], r["CAT_RCP"], r["TXT_METHOD"], r["QTY_RCP"], r["TME_AGE_WK"], r["AVG_SG"], r["AVG_FG"])
              for r in recipes]
    expect(values[:4] == [
        ("Vienna Lager", "Lager", "All Grain", 5.0, 6, 1.048, 1.012),
        ("Wee Heavy", "Scottish Ale", "All Grain", 3.0, 8, 1.080, 1.020),
        ("Witbier", "Belgian Wit", "All Grain", 5.0, 0, 1.048, 1.010),
        ("Yorkshire Bitter", "Bitter", "Extract", 5.0, 0, 1.040, 1.010),
    ], "the imported recipes: %r" % values[:4])
    expect([r["TXT_RCP"] for r in recipes[:2]] == ["10 lb Vienna malt\r\nLager at 50F\r\n",
                                                   "14 lb pale malt\r\nBoil three hours\r\n"],
           "the QRX recipes' texts: %r" % recipes[:2])
    expect("Coriander at flame-out." in recipes[2]["TXT_RCP"] and "Serve cool." in recipes[3]["TXT_RCP"],
           "the BeerXML recipes' notes in their texts: %r" % recipes[2:4])
    recipes = recipes[4:]
    expect([(r["NAM_RCP"], r["CAT_RCP"], r["TXT_METHOD"], r["QTY_RCP"], r["TME_AGE_WK"], r["AVG_SG"], r["AVG_FG"],
             r["TXT_RCP"]) for r in recipes] == [
        ("Cascade Pale Ale", "Pale Ale", "Extract", 5.0, 4, 1.050, 1.011,
         "Cascade Pale Ale\r\nOG 1.050 FG 1.011\r\nMash at 152F for an hour\r\n"),
        ("Template Stout", "Stout", "", 0.0, 0, 1.060, 1.016, "Template Stout\r\nRoast barley 1 lb\r\nOG 1.060 FG 1.016\r\n"),
        # The template's text came from the table with its line end, so the copy ends
        # with an empty line (which QUAF does not show).
        ("Oatmeal Stout", "Stout", "", 0.0, 0, 1.060, 1.016,
         "Oatmeal Stout\r\nFlaked oats 1 lb\r\nTemplate Stout\r\nRoast barley 1 lb\r\nOG 1.060 FG 1.016\r\n\r\n"),
    ], "the recipes: %r" % recipes)
    expect(records(data, "QUAFRCP", deleted=True) == [], "the pack left deleted recipes")
    cascade = recipes[0]["ID_RCP"]
    log = [r for r in records(data, "QUAFLOG") if r["ID_LOG"] != 0]
    expect(len(log) == 1, "one log entry: %r" % log)
    entry = log[0]
    expect((entry["ID_RCP"], str(entry["DTE_ST"]), entry["ST_GRAV"], str(entry["DTE_END"]), entry["END_GRAV"],
            entry["TXT_LOG"]) == (cascade, "1997-03-01", 1.052, "1997-03-22", 1.011,
                                  "Pitched at 66F\r\nBottled with corn sugar\r\n"), "the log entry: %r" % entry)
    hops = [(r["ID_LOG"], r["NAM_HOP"], r["QTY_AAU"], r["QTY_OZ"], r["TME_BOIL"]) for r in records(data, "QUAFHOP")]
    expect(sorted(h for h in hops if h[0] == entry["ID_LOG"]) == [
        (entry["ID_LOG"], "Cascade", 5.5, 1.0, 60), (entry["ID_LOG"], "Saaz", 3.5, 0.5, 5)],
        "the hop additions: %r" % hops)
    expect({h[1] for h in hops if h[0] == 0} >= {"Cascade", "Saaz"}, "the hop list: %r" % hops)
    tastings = [(r["ID_LOG"], r["NUM_TASTE"], r["NAM_JUDGE"], str(r["DTE_TASTE"]), r["CDE_CLAR"], r["TXT_NOTES"])
                for r in records(data, "QUAFTST") if r["ID_LOG"] != 0]
    expect(tastings == [(entry["ID_LOG"], 1, "Ann", "1997-03-29", 2, "Malty nose\r\n"),
                        (entry["ID_LOG"], 2, "Bob", "1997-04-05", 1, "Hoppy finish\r\n")],
           "the tastings: %r" % tastings)


def check_season(program, help_file, kind):
    # The pane runs QUAF twice in the same data directory: the first run's status goes
    # to status, the second starts once status.go is there and leaves status2.
    with Quaf(program, help_file, "season", TERMS[kind], env=["QUAF_PRINTER=../printed.txt"],
              after='while ! test -e "$2.go"; do sleep 0.02; done; ./QUAF; echo "$?" > "$2"2') as quaf:
        first_run(quaf)
        status = quaf.exit_status()
        expect(status == 0, "the first run's exit status %d" % status)
        open(quaf.status_path + ".go", "w").close()
        quaf.status_path += "2"
        second_run(quaf)
        status = quaf.exit_status()
        expect(status == 0, "the second run's exit status %d" % status)
        check_tables(quaf.data)
        with open(os.path.join(os.path.dirname(quaf.data), "printed.txt"), encoding="utf-8") as printed_file:
            printed_text = printed_file.read()
        check_printed(printed_text)
        check_exported(os.path.dirname(quaf.data), records(quaf.data, "QUAFRCP"))


# What each report printed must hold, in the order they were printed.
PRINTED = [
    ["QUAF Judging Report", "   Judged by       : Ann", "   Judged on       : 03/29/1997", "     Clarity       :  2",
     "   Total           :  9", "Malty nose"],
    ["QUAF Log Report", "   Date Started     : 03/01/1997", "   Date Bottled     : 03/22/1997",
     "   Alcohol content  : 5.3%", "   Hop IBUs         : 26.8", "Pitched at 66F", "Bottled with corn sugar"],
    ["        Cascade Pale Ale", "      Bottled on 03/22/1997", "   Batch 1   SG 1.052 FG 1.011", "            5.3% alc"],
    ["QUAF Recipe Report", "   Category         : Pale Ale", "   Method           : Extract",
     "   Recipe Makes     : 5.0 gallons.", "   Age Beer         :  4 weeks.", "Cascade Pale Ale", "OG 1.050 FG 1.011",
     "Mash at 152F for an hour"],
]


def check_printed(text):
    lines = [line.rstrip() for line in text.replace("\r\n", "\n").replace("\f", "\n").split("\n")]
    at = 0
    for report in PRINTED:
        for wanted in report:
            found = next((i for i in range(at, len(lines)) if wanted in lines[i]), None)
            expect(found is not None, "%r printed after line %d:\n%s" % (wanted, at, text))
            at = found + 1


def check_exported(folder, stored):
    """The three exports hold the whole book in the order of the recipe list (by name)."""
    book = sorted((r for r in stored if r["ID_RCP"] != 0), key=lambda r: r["NAM_RCP"])
    expected = b""
    for r in book:
        expected += ("D%s,%s,%.1f,%d,%s,%.3f,%.3f\r\n" % (r["NAM_RCP"], r["CAT_RCP"], r["QTY_RCP"], r["TME_AGE_WK"],
                                                       r["TXT_METHOD"], r["AVG_SG"], r["AVG_FG"])).encode("cp437")
        lines = r["TXT_RCP"].split("\r\n")[:-1]
        if lines and not lines[-1]:
            lines.pop()  # an empty last line, which the window does not show either
        for line in lines:
            expected += b"M" + line.encode("cp437") + b"\r\n"
    with open(os.path.join(folder, "book.QRX"), "rb") as qrx:
        written = qrx.read()
    expect(written == expected, "the QRX export:\n%r\ninstead of\n%r" % (written, expected))

    with open(os.path.join(folder, "book.TXT"), "rb") as text_file:
        text = text_file.read().decode("utf-8")
    at = 0
    for r in book:
        # A recipe's block gives its values and its text; the name is only in the text.
        values = ["Category         : " + r["CAT_RCP"], "Method           : " + r["TXT_METHOD"],
                  "Starting Gravity : %.3f" % r["AVG_SG"], "Recipe Makes     : %.1f gallons." % r["QTY_RCP"]]
        for wanted in values + [line for line in r["TXT_RCP"].split("\r\n") if line]:
            found = text.find(wanted, at)
            expect(found >= 0, "%r in the text export after %d:\n%s" % (wanted, at, text))
            at = found + len(wanted)

    exported = ElementTree.parse(os.path.join(folder, "book.xml")).getroot()
    listed = [(e.findtext("NAME"), e.findtext("STYLE/NAME"), e.findtext("QUAF_METHOD", ""))
              for e in exported.findall("RECIPE")]
    expect(listed == [(r["NAM_RCP"], r["CAT_RCP"], r["TXT_METHOD"]) for r in book],
           "the BeerXML export: %r" % listed)


if __name__ == "__main__":
    sys.exit(script_main(__doc__, check_season, ("256", "8")))
