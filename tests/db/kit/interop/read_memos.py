#!/usr/bin/python3
# Reads a dBase table and its memo file with dbfread, a reader written independently of
# the kit, and prints one line per record: the NAME field, a tab, and the bytes of the
# TXT memo in hex ("-" when dbfread finds no memo). Used by the memo interoperability test.
import sys

import dbfread

table = dbfread.DBF(sys.argv[1], encoding="latin-1", char_decode_errors="strict")
for record in table:
    memo = record["TXT"]
    shown = "-" if memo is None else memo.encode("latin-1").hex()
    print(record["NAME"].strip() + "\t" + shown)
