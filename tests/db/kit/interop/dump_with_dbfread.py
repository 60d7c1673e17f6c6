"""Prints every record of a dBase table as python3-dbfread reads it, one line each:
live records first, then deleted ones, each as "live" or "deleted" followed by
|NAME=value for every field. Texts are decoded from code page 437 and printed as
UTF-8; reals with their field's decimal count; dates as YYYY-MM-DD; empty values as
None. Used by the kit's interoperability test."""
import sys

import dbfread


def show(value, field):
    if value is None:
        return "None"
    if isinstance(value, bool):
        return str(value)
    if isinstance(value, float):
        return format(value, ".%df" % field.decimal_count)
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return repr(value)


def main(path):
    table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict", load=True)
    fields = {field.name: field for field in table.fields}
    out = sys.stdout
    for kind, records in (("live", table.records), ("deleted", table.deleted)):
        for record in records:
            parts = [kind] + ["%s=%s" % (name, show(value, fields[name])) for name, value in record.items()]
            out.write("|".join(parts) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
