"""Writes a dBase III table (version 0x03) with python3-dbf for the kit's
interoperability test: NAME C(15), QTY N(5,1), CNT N(3,0), WHEN D, OK L and four
records, the last one marked deleted."""
import datetime
import sys

import dbf


def main(path):
    table = dbf.Table(path, "NAME C(15); QTY N(5,1); CNT N(3,0); WHEN D; OK L", dbf_type="db3", codepage="cp437")
    table.open(dbf.READ_WRITE)
    table.append(("Cascade", 12.5, 7, datetime.date(2023, 5, 1), True))
    table.append(("Hallertauer M\u00fc", -1.5, 0, None, False))
    table.append(("", 999.9, 999, datetime.date(1999, 12, 31), True))
    table.append(("Gone", 0.0, 1, datetime.date(2000, 2, 29), False))
    dbf.delete(table[3])
    table.close()


if __name__ == "__main__":
    main(sys.argv[1])
