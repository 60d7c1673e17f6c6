// The QRX exchange and the text export: the recipe list written to a .QRX file
// (qrx_format.h) or a text file (text_export.h), and a .QRX file from another
// brewer read into the recipe book. No window or dialog of their own: the shell's
// commands choose the file, show the progress message and then the messages these
// return.
#pragma once

#include <cstdint>
#include <string_view>

#include "db/kit/callbacks.h"
#include "exchange/exchange_messages.h"

// The export formats of ExportToQRX.
inline constexpr std::uint16_t QRX = 0;
inline constexpr std::uint16_t TXT = 1;

// Writes the recipes of the recipe list (ForEachListedRecipe: built first when
// empty, through `passes`) to `fileName` in `fileFormat`: QRX keeps the bytes of
// the texts as stored; TXT is written as UTF-8 (the program's characters converted
// as the printer channel converts them, CR, LF, tab and form feed kept). The file
// takes the place of an earlier one only once complete. Returns nothing on success;
// "Invalid filename entered." for an empty name or a file QUAF owns (nothing
// written); "Could not write <name>: <reason>." when the file could not be written
// (an earlier file of that name is kept as it was). Leaves work area 1 current.
ExchangeMessages ExportToQRX(std::string_view fileName, std::uint16_t fileFormat,
                             const kit::RecordTest& passes = {});

// Reads the exchange file `fileName` into the recipe table: each recipe whose name
// is not in the book yet (TRecipeImport's rule, recipes earlier in the file
// included) is appended under the next identifier with its text, the others are
// skipped. Lines may end with CR LF, CR or LF; 0x1A ends the file; texts are made to
// fit a memo. `passes` as for TRecipeImport. Returns the boxes to show: "<name> is
// not an QRX file." when the first line is neither empty nor a "D" line (nothing
// imported); "Could not read <name>: <reason>."; "The recipe book is full: <n>
// recipes were imported." (the import stops there); a notice naming the recipes
// whose texts were cut. Leaves work area 1 current.
ExchangeMessages ImportFromQRX(std::string_view fileName, const kit::RecordTest& passes = {});
