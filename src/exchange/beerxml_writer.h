// The BeerXML 1.0 document QUAF writes: the recipes of the book as RECIPE records
// with every tag the format requires. What QUAF does not hold gets a neutral value
// other programs accept (the brewer "QUAF", the boil size equal to the batch size, a
// 60-minute boil, 75 % efficiency and one infusion step at 66.7 °C for mash
// recipes, style ranges wide enough for any beer); the method itself is kept in
// QUAF's own tag. Exported files declare ISO-8859-1 and spell every character
// beyond it as a numeric character reference; numbers are fixed point with a
// decimal point.
//
//   <?xml version="1.0" encoding="ISO-8859-1"?>
//   <RECIPES>
//    <RECIPE>  NAME VERSION TYPE BREWER BATCH_SIZE BOIL_SIZE BOIL_TIME [EFFICIENCY]
//              STYLE HOPS FERMENTABLES MISCS YEASTS WATERS [MASH] [NOTES] [OG] [FG]
//              [AGE] QUAF_METHOD
//    </RECIPE>
//    ...
//   </RECIPES>
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "db/records.h"

// The start and the end of the document.
inline constexpr std::string_view kBeerXmlHead =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RECIPES>\n";
inline constexpr std::string_view kBeerXmlTail = "</RECIPES>\n";

// The recipe TYPE of brewing method `method` (case-blind): "Partial Mash" when it
// names partial, else "All Grain" when it names grain, else "Partial Mash" when it
// names mash, else "Extract".
std::string_view BeerXmlTypeOf(std::string_view method);

// The style TYPE of beer category `category` (case-blind): "Lager" for lagers,
// pilsners and bocks, "Wheat" for wheat beers, "Mead", "Cider", else "Ale".
std::string_view BeerXmlStyleTypeOf(std::string_view category);

// Appends the RECIPE record of `recipe` with the recipe text `text` (CP437 lines,
// in NOTES one after the other, LF between them; no NOTES for no line). Gravities
// are written when they are set, AGE (weeks as days) when there is an ageing time;
// EFFICIENCY and MASH only for mash recipes (TYPE not "Extract").
void AppendBeerXmlRecipe(std::string& out, const QUAFRCP_Record& recipe, std::span<const std::string> text);
