// A BeerXML recipe record as a recipe of the book: its values in the recipe
// record's fields and units (US gallons, weeks) and a recipe text for a brewer to
// read, with the ingredients and mash steps as aligned lines in US units.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "exchange/beerxml_recipe.h"

// The number BeerXML text `text` spells: blanks around it ignored, a decimal point or
// (in "1,050") a decimal comma, an exponent ("1.5e-02"); nothing for an empty text,
// any other text and a value that is not finite.
std::optional<double> BeerXmlNumber(std::string_view text);

// `text` (UTF-8) as a one-line CP437 value: converted (BeerXmlTextToCp437), each
// tab, CR and LF made a blank, blanks at both ends taken off.
std::string BeerXmlValue(std::string_view text);

// The values of `recipe`, the `ordinal`-th recipe of its file (from 1), put into
// `values`: NAME as the name ("Imported recipe <ordinal>" when it is empty), the
// style's NAME as the category, QUAF's method tag when the record has one and TYPE
// otherwise as the method, each cut to its field; OG and FG as the gravities (0
// when absent or not fitting); BATCH_SIZE in litres as US gallons with 1 decimal,
// kept within 0 to 99.9; PRIMARY_AGE, SECONDARY_AGE, TERTIARY_AGE and AGE (days)
// together as whole weeks, rounded, kept within 0 to 99. The identifier and text
// reference are left alone.
void BeerXmlToRecipe(const TBeerXmlRecipe& recipe, int ordinal, QUAFRCP_Record& values);

// The recipe text of `recipe` in CP437, a line each: a section for each ingredient
// list that has entries ("Fermentables:", "Hops:", "Yeasts:", "Other
// ingredients:", "Mash:"), its entries in aligned columns in US units (pounds,
// ounces, degrees Fahrenheit, quarts); then, after an empty line, the lines of
// NOTES as they stand; then, after an empty line, "Tasting notes:" and the lines of
// TASTE_NOTES. A recipe without ingredients gets no heading, so the text of a
// recipe QUAF exported comes back as it was; the one mash step QUAF writes for
// grain recipes is not listed for the same reason. Lines may exceed the memo's
// limits; the import cuts them.
std::vector<std::string> BeerXmlRecipeText(const TBeerXmlRecipe& recipe);

// The hops of `recipe` that can teach the hop list: name (CP437, cut to the hop
// list's 15 characters) and an alpha-acid rating above 0 that fits the rating field.
struct BeerXmlHopRating {
  std::string Name;
  double Alpha = 0;
};
std::vector<BeerXmlHopRating> BeerXmlHopRatings(const TBeerXmlRecipe& recipe);
