// The lines of a QRX exchange file: how a recipe's values become its "D" line and
// how a "D" line from another machine becomes a recipe's values again. Used by the
// QRX export and import, and by the QRX fuzz target.
//
// A QRX file is text, one line per record, each line ended by CR LF:
//
//   | First byte | Rest of the line                                             |
//   |------------|--------------------------------------------------------------|
//   | 'D'        | name,category,gallons,weeks,method,starting,finishing        |
//   | 'M'        | one line of the recipe's text, bytes as stored               |
//   | other      | nothing (ignored)                                            |
//
// A recipe is its "D" line followed by its "M" lines. The fields of a "D" line have
// no quoting: the texts are written without trailing blanks (a ',' in them as ';',
// CR, LF, 0x1A and NUL as blanks), the gallons with 1 decimal ("5.0"), the weeks as
// a whole number ("4"), the gravities with 3 decimals ("1.050").
#pragma once

#include <string>
#include <string_view>

#include "db/records.h"

// The record letters.
inline constexpr char kQrxDataLetter = 'D';
inline constexpr char kQrxTextLetter = 'M';

// The "D" line of `recipe` (without its line end).
std::string QrxDataLine(const QUAFRCP_Record& recipe);

// The values of "D" line `line` (its letter included) put into `recipe`: name,
// category and method cut to their fields; a field the line lacks is empty (texts)
// or 0 (numbers); a number that is negative or does not fit its field is 0. Fields
// are split at every ','; the last one loses its trailing blanks, the others keep
// theirs, and anything after a seventh ',' is ignored. The identifier and the text
// reference are left as they are.
void ParseQrxDataLine(std::string_view line, QUAFRCP_Record& recipe);

// `value` when it is at least 0 and, with `decimals` decimals, fits a numeric field
// of `width` characters; otherwise 0. Every import checks its numbers through it, so
// no value ever stops a record from being written.
double FitNumericField(double value, int width, int decimals);
