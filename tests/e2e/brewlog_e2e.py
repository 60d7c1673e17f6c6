#!/usr/bin/python3
"""End-to-end checks of QUAF's brewing log in tmux.

Usage: brewlog_e2e.py QUAF HELPFILE CHECK TERM-KIND

Installs QUAF into a fresh data directory whose recipe and log tables another dBase
tool (python3-dbf) wrote, starts it in a private tmux server and uses it as a brewer
would:

  log    a recipe opened with F3, Alt-L: its log with the "--- New Entry ---" line; a
         new batch typed (dates, gravities with the alcohol they give, notes), F2,
         closed; Alt-L again lists it first with its date, and it opens with all of it
  hops   File, Open Log on the batch; the hop worksheet with two hops picked from the
         hop list's drop-down, their ratings offered from the hop list; the total in
         the log window; F2; the window opened again and the worksheet shows the two
         rows; the additions read back from the hop table with python3-dbfread
  labels File, Open Log on the batch; Tools, Print Beer Labels with QUAF_PRINTER set to
         a file: the dialog proposes the lines and 48 labels, 2 are printed, the notice
         names the file, and the file holds the two labels

TERM-KIND picks the terminal: 256 (tmux-256color) or 8 (xterm).
"""

import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quaf_e2e import TERMS, Quaf, script_main, type_log_entry  # noqa: E402
from tmux_driver import expect  # noqa: E402

import dbf  # noqa: E402
import dbfread  # noqa: E402

LAYOUTS = {
    "QUAFRCP": "ID_RCP N(5,0); NAM_RCP C(50); CAT_RCP C(15); QTY_RCP N(4,1); TME_AGE_WK N(2,0); "
               "TXT_METHOD C(15); AVG_SG N(5,3); AVG_FG N(5,3); TXT_RCP M",
    "QUAFLOG": "ID_LOG N(5,0); ID_RCP N(5,0); DTE_ST D; ST_GRAV N(5,3); DTE_END D; END_GRAV N(5,3); "
               "QTY_HOP_IB N(5,1); TXT_LOG M",
    "QUAFHOP": "ID_LOG N(5,0); NAM_HOP C(15); QTY_AAU N(4,1); QTY_OZ N(4,2); TME_BOIL N(2,0)",
}


def write_table(data, name, records):
    table = dbf.Table(os.path.join(data, name + ".DBF"), LAYOUTS[name], dbf_type="db3", codepage="cp437")
    table.open(dbf.READ_WRITE)
    for record in records:
        table.append(record)
    table.close()


def amber_ale_batch(data):
    """Recipe 1, Amber Ale of 5 gallons, its batch 1 started 01/05/1996, and the hop list
    Cascade (5.5) and Saaz (3.5)."""
    write_table(data, "QUAFRCP", [(1, "Amber Ale", "Pale Ale", 5.0, 4, "Extract", 1.050, 1.012, "")])
    write_table(data, "QUAFLOG", [(1, 1, datetime.date(1996, 1, 5), 1.048, None, 1.012, 0.0, "")])
    write_table(data, "QUAFHOP", [(0, "Cascade", 5.5, 0.0, 0), (0, "Saaz", 3.5, 0.0, 0)])


def open_the_batch(quaf):
    quaf.keys("M-l")
    quaf.shows_text("01/05/1996  Amber Ale", "the batch in the log selection")
    quaf.keys("Enter")
    quaf.shows_text("Recipe Name: Amber Ale", "the log window")


def check_log(program, help_file, kind):
    with Quaf(program, help_file, "log", TERMS[kind], prepare=amber_ale_batch) as quaf:
        quaf.shows_text("QUAF 2.2", "the About box")
        quaf.keys("Enter", "F3")
        quaf.shows_text("Amber Ale", "the recipe selection")
        quaf.keys("Enter")
        quaf.shows(lambda rows: "Amber Ale" in rows[1], "the recipe window")
        quaf.keys("M-l")
        quaf.shows(lambda rows: any("--- New Entry ---" in row for row in rows) and
                   any("01/05/1996  Amber Ale" in row for row in rows), "the recipe's log with the new-entry line")
        quaf.keys("Enter")
        quaf.shows_text("Recipe Name: Amber Ale", "a new log entry")
        type_log_entry(quaf, "03011997", "1.052", "03221997", "1.011", "5.3%",
                       ["Pitched at 66F", "Bottled with corn sugar"])
        quaf.keys("F2")
        quaf.shows_text("Log Entry has been saved", "the save")
        quaf.keys("Enter", "M-F3")
        quaf.hides_text("Recipe Name", "the log window closing without a question")
        quaf.keys("M-l")
        rows = quaf.shows(lambda rows: any("03/01/1997  Amber Ale" in row for row in rows),
                          "the new batch in the recipe's log")
        listed = [row for row in rows if "Amber Ale" in row and "/" in row]
        expect("03/01/1997" in listed[0] and "01/05/1996" in listed[1], "newest first: %r" % listed)
        quaf.keys("Down", "Enter")
        # The log window is the second window, one row lower than the recipe window.
        quaf.shows(lambda rows: "Date Started  03/01/1997" in rows[6] and "Gravity   1.052" in rows[6] and
                   "Date Bottled  03/22/1997" in rows[7] and "Gravity  1.011" in rows[7] and
                   "Alcohol Content    5.3%" in rows[8] and "Pitched at 66F" in rows[11] and
                   "Bottled with corn sugar" in rows[12], "the batch as it was typed")
        quaf.keys("M-F3", "M-F3", "M-x")
        expect(quaf.exit_status() == 0, "exit status 0")


def worksheet_row(rows, y):
    """Row y of the worksheet (screen row) as its four fields: quantity, name, AAU, boil."""
    line = rows[y]
    return (line[14:18].strip(), line[25:40].strip(), line[48:52].strip(), line[61:63].strip())


def check_hops(program, help_file, kind):
    with Quaf(program, help_file, "hops", TERMS[kind], prepare=amber_ale_batch) as quaf:
        quaf.shows_text("QUAF 2.2", "the About box")
        quaf.keys("Enter")
        open_the_batch(quaf)
        quaf.keys("M-t", "h")
        quaf.shows_text("Hop IBU information", "the worksheet")
        # Row 1: 1 oz of the first hop of the drop-down, boiled an hour.
        quaf.keys("1", "Tab", "Down")
        quaf.shows(lambda rows: "Saaz" in rows[9], "the drop-down of the hop list")
        quaf.keys("Enter", "Tab")
        quaf.shows(lambda rows: worksheet_row(rows, 8)[:3] == ("1", "Cascade", "5.5"),
                   "Cascade with its rating from the hop list")
        quaf.keys("Tab", "60", "Tab")
        # Row 2: half an ounce of Saaz, 5 minutes.
        quaf.keys("0.5", "Tab", "Down")
        quaf.shows(lambda rows: "Saaz" in rows[11], "the drop-down under row 2")
        quaf.keys("Down", "Enter", "Tab")
        quaf.shows(lambda rows: worksheet_row(rows, 10)[:3] == ("0.5", "Saaz", "3.5"), "Saaz with its rating")
        quaf.keys("Tab", "5", "Enter")
        quaf.shows(lambda rows: "Hop IBUs   26.8" in rows[7], "the total in the log window")
        quaf.keys("F2")
        quaf.shows_text("Log Entry has been saved", "the save")
        quaf.keys("Enter", "M-F3")
        quaf.hides_text("Recipe Name", "the window closing without a question")
        open_the_batch(quaf)
        quaf.shows(lambda rows: "Hop IBUs   26.8" in rows[7], "the stored total")
        quaf.keys("M-t", "h")
        quaf.shows(lambda rows: worksheet_row(rows, 8) == ("1.00", "Cascade", "5.5", "60") and
                   worksheet_row(rows, 10) == ("0.50", "Saaz", "3.5", "5"), "the stored rows, longest boil first")
        quaf.keys("Escape", "M-F3", "M-x")
        expect(quaf.exit_status() == 0, "exit status 0")
        additions = [(r["ID_LOG"], r["NAM_HOP"], r["QTY_AAU"], r["QTY_OZ"], r["TME_BOIL"])
                     for r in dbfread.DBF(os.path.join(quaf.data, "QUAFHOP.DBF")) if r["ID_LOG"] != 0]
        expect(additions == [(1, "Cascade", 5.5, 1.0, 60), (1, "Saaz", 3.5, 0.5, 5)],
               "the additions in the hop table: %r" % additions)


def centred(text):
    return " " * ((33 - len(text)) // 2) + text


def check_labels(program, help_file, kind):
    # A relative path: QUAF makes it absolute at start-up, in the data directory.
    with Quaf(program, help_file, "labels", TERMS[kind], prepare=amber_ale_batch,
              env=["QUAF_PRINTER=labels.txt"]) as quaf:
        quaf.shows_text("QUAF 2.2", "the About box")
        quaf.keys("Enter")
        open_the_batch(quaf)
        quaf.keys("M-t", "p")
        quaf.shows(lambda rows: "Print Beer Label" in rows[6] and rows[8][35:44] == "Amber Ale" and
                   "Batch 1   SG 1.048 FG 1.012" in rows[10] and "4.6% alc" in rows[11] and
                   "Number of Labels  48" in rows[13], "the label dialog as proposed")
        quaf.keys("Tab", "Tab", "Tab", "Tab", "2", "Enter")
        quaf.shows_text("Report appended to", "the notice naming the file")
        quaf.keys("Enter")
        quaf.hides_text("Report appended to", "the notice gone")
        quaf.keys("M-F3", "M-x")
        expect(quaf.exit_status() == 0, "exit status 0")
        with open(os.path.join(quaf.data, "labels.txt"), "rb") as printed:
            sheet = printed.read()
        label = [centred("Amber Ale"), centred("Bottled on   /  /    "), centred("Batch 1   SG 1.048 FG 1.012"),
                 centred("4.6% alc"), "", ""]
        expected = "".join(line + "\r\n" for line in label * 2).encode("utf-8")
        expect(sheet == expected, "the two labels in the printer file:\n%r\nexpected:\n%r" % (sheet, expected))


CHECKS = {"log": check_log, "hops": check_hops, "labels": check_labels}


if __name__ == "__main__":
    sys.exit(script_main(__doc__, CHECKS))
