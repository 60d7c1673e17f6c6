// The text export's block of one recipe: its labelled values, its text and a page
// break, for reading and printing the recipe book outside QUAF.
//
//   "   Category         : " category as stored (15 characters)
//   "   Method           : " method as stored (15 characters)
//   "   Starting Gravity : " starting gravity, 3 decimals
//   "   Ending Gravity   : " finishing gravity, 3 decimals
//   "   Alcohol content  : " alcohol, 1 decimal, "%"   (only when both gravities are set)
//   "   Recipe Makes     : " gallons, 1 decimal, at least 2 characters, " gallons."
//   "   Age Beer         : " weeks right-aligned in 2, " weeks."
//   ""                       an empty line
//   the recipe's text, a line each (an empty last line left out)
//   "\f"                     a line holding the form feed
//
// Every line ends with CR LF.
#pragma once

#include <span>
#include <string>

#include "db/records.h"

// The block of `recipe` with the text lines `text`, in the program's character set
// (the export writes it as UTF-8).
std::string TextExportBlock(const QUAFRCP_Record& recipe, std::span<const std::string> text);
