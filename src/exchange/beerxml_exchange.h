// The BeerXML exchange: the recipe list written as a BeerXML 1.0 file for other
// brewing programs (beerxml_writer.h), and the recipes of a BeerXML file from one of
// them read into the recipe book (beerxml_reader.h, beerxml_mapping.h). As the QRX
// exchange beside it, no window or dialog of its own: the shell's commands choose
// the file, show the progress message and then the messages these return.
#pragma once

#include <string_view>

#include "db/kit/callbacks.h"
#include "exchange/exchange_messages.h"

// Writes the recipes of the recipe list (ForEachListedRecipe: built first when
// empty, through `passes`) to `fileName` as one BeerXML 1.0 document, which takes
// the place of an earlier file only once complete. Returns nothing on success;
// "Invalid filename entered." for an empty name or a file QUAF owns (nothing
// written); "Could not write <name>: <reason>." when the file could not be written.
// Leaves work area 1 current.
ExchangeMessages ExportToBeerXml(std::string_view fileName, const kit::RecordTest& passes = {});

// Reads the BeerXML file `fileName` into the recipe book in two passes: the first
// checks the whole file and imports nothing unless it is a well-formed BeerXML 1.0
// file; the second adds each RECIPE record whose name is not in the book yet
// (TRecipeImport's rule) under the next identifier, with its recipe text
// (BeerXmlRecipeText, made to fit a memo), and teaches the hop list each variety
// with a rating that it lacks (the ratings it has stay as they are). `passes` as for
// TRecipeImport. Returns the boxes to show: "Could not read <name>: <reason>."; "<name>
// is not a BeerXML file (line <n>: <reason>)."; "<name> is a BeerXML 2 file; QUAF reads
// BeerXML 1.0."; "The recipe book is full: <n> recipes were imported." (the import
// stops there); otherwise the notice "<n> recipes imported, <m> already in the recipe
// book.", followed by the recipes whose texts were cut. Leaves work area 1 current.
ExchangeMessages ImportFromBeerXml(std::string_view fileName, const kit::RecordTest& passes = {});
