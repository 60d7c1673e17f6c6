#!/usr/bin/python3
"""An independent check of a BeerXML 1.0 file as QUAF writes it, with Python's own XML
parser and nothing of QUAF's.

Usage: beerxml_check.py FILE EXPECTED

EXPECTED is a JSON file: a list with one object per recipe, in file order, holding
"name", "type", "category", "og", "fg", "batch_size" (litres) and "notes" (text, or
null for none). The check fails with one line per problem when a tag the format
requires is missing, a value is not one its list allows, a number is not written in
plain fixed point, the file declares another encoding than ISO-8859-1, or a recipe's
values differ from EXPECTED. Exit status 0 when all is right.
"""

import json
import re
import sys
import xml.etree.ElementTree as ElementTree

NUMBER = re.compile(r"^-?[0-9]+(\.[0-9]+)?$")
RECIPE_TYPES = {"Extract", "Partial Mash", "All Grain"}
STYLE_TYPES = {"Lager", "Ale", "Mead", "Wheat", "Mixed", "Cider"}
STEP_TYPES = {"Infusion", "Temperature", "Decoction"}

RECIPE_TEXTS = ["NAME", "BREWER"]
RECIPE_NUMBERS = ["BATCH_SIZE", "BOIL_SIZE", "BOIL_TIME"]
RECIPE_SETS = ["HOPS", "FERMENTABLES", "MISCS", "YEASTS", "WATERS"]
STYLE_TEXTS = ["NAME", "CATEGORY", "CATEGORY_NUMBER", "STYLE_LETTER", "STYLE_GUIDE"]
STYLE_NUMBERS = ["OG_MIN", "OG_MAX", "FG_MIN", "FG_MAX", "IBU_MIN", "IBU_MAX", "COLOR_MIN", "COLOR_MAX"]


class Checker:
    def __init__(self):
        self.problems = []

    def problem(self, text):
        self.problems.append(text)

    def child(self, element, tag, where):
        found = element.find(tag)
        if found is None:
            self.problem("%s: no %s" % (where, tag))
        return found

    def number(self, element, tag, where):
        found = self.child(element, tag, where)
        if found is None:
            return None
        text = found.text or ""
        if not NUMBER.match(text):
            self.problem("%s: %s is not a plain number: %r" % (where, tag, text))
            return None
        return float(text)

    def version(self, element, where):
        found = self.child(element, "VERSION", where)
        if found is not None and found.text != "1":
            self.problem("%s: VERSION %r" % (where, found.text))

    def listed(self, element, tag, allowed, where):
        found = self.child(element, tag, where)
        if found is not None and found.text not in allowed:
            self.problem("%s: %s %r is not one of %s" % (where, tag, found.text, sorted(allowed)))
        return found.text if found is not None else None

    def style(self, style, where):
        for tag in STYLE_TEXTS:
            self.child(style, tag, where)
        self.version(style, where)
        self.listed(style, "TYPE", STYLE_TYPES, where)
        for tag in STYLE_NUMBERS:
            self.number(style, tag, where)

    def mash(self, mash, where):
        self.child(mash, "NAME", where)
        self.version(mash, where)
        self.number(mash, "GRAIN_TEMP", where)
        steps = self.child(mash, "MASH_STEPS", where)
        if steps is None:
            return
        if not steps.findall("MASH_STEP"):
            self.problem("%s: MASH_STEPS without a MASH_STEP" % where)
        for number, step in enumerate(steps.findall("MASH_STEP"), 1):
            at = "%s, mash step %d" % (where, number)
            self.child(step, "NAME", at)
            self.version(step, at)
            kind = self.listed(step, "TYPE", STEP_TYPES, at)
            self.number(step, "STEP_TEMP", at)
            self.number(step, "STEP_TIME", at)
            if kind == "Infusion":
                self.number(step, "INFUSE_AMOUNT", at)

    def recipe(self, recipe, expected, where):
        for tag in RECIPE_TEXTS:
            self.child(recipe, tag, where)
        self.version(recipe, where)
        kind = self.listed(recipe, "TYPE", RECIPE_TYPES, where)
        numbers = {tag: self.number(recipe, tag, where) for tag in RECIPE_NUMBERS}
        for tag in RECIPE_SETS:
            self.child(recipe, tag, where)
        style = self.child(recipe, "STYLE", where)
        if style is not None:
            self.style(style, where + ", style")
        if kind in ("Partial Mash", "All Grain"):
            self.number(recipe, "EFFICIENCY", where)
            mash = self.child(recipe, "MASH", where)
            if mash is not None:
                self.mash(mash, where + ", mash")
        if recipe.find("DATE") is not None:
            self.problem("%s: a DATE" % where)

        def text(tag):
            found = recipe.find(tag)
            return None if found is None else (found.text or "")

        def gravity(tag):
            found = recipe.find(tag)
            return 0.0 if found is None else float(found.text)

        actual = {
            "name": text("NAME"),
            "type": kind,
            "category": text("STYLE/NAME"),
            "og": gravity("OG"),
            "fg": gravity("FG"),
            "batch_size": numbers["BATCH_SIZE"],
            "notes": text("NOTES"),
        }
        for key, value in expected.items():
            if actual.get(key) != value:
                self.problem("%s: %s is %r, not %r" % (where, key, actual.get(key), value))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as source:
        data = source.read()
    with open(sys.argv[2], encoding="utf-8") as expected_file:
        expected = json.load(expected_file)
    checker = Checker()
    if not data.startswith(b'<?xml version="1.0" encoding="ISO-8859-1"?>'):
        checker.problem("the declaration: %r" % data[:60])
    root = ElementTree.fromstring(data)
    if root.tag != "RECIPES":
        checker.problem("the root is %s" % root.tag)
    recipes = root.findall("RECIPE")
    if len(recipes) != len(expected):
        checker.problem("%d recipes, not %d" % (len(recipes), len(expected)))
    for number, (recipe, wanted) in enumerate(zip(recipes, expected), 1):
        checker.recipe(recipe, wanted, "recipe %d" % number)
    for problem in checker.problems:
        print(problem)
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
