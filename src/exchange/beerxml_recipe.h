// A BeerXML 1.0 RECIPE record as the reader hands it over: the values of the tags
// QUAF uses, as the file spells them (UTF-8 text, numbers still text), each empty
// when the tag was absent or empty. Ingredient records likewise.
#pragma once

#include <string>
#include <vector>

struct TBeerXmlHop {
  std::string Name, Alpha, Amount, Use, Time, Form;
};

struct TBeerXmlFermentable {
  std::string Name, Type, Amount, Color;
};

struct TBeerXmlYeast {
  std::string Name, Type, Form, Laboratory, ProductId;
};

struct TBeerXmlMisc {
  std::string Name, Type, Use, Time, Amount, AmountIsWeight;
};

struct TBeerXmlMashStep {
  std::string Name, Type, StepTemp, StepTime, InfuseAmount;
};

struct TBeerXmlRecipe {
  std::string Name, Type, StyleName, Og, Fg, BatchSize;
  std::string PrimaryAge, SecondaryAge, TertiaryAge, Age;
  std::string Notes, TasteNotes;
  // QUAF's own tag of the recipe's brewing method, which other programs ignore; a
  // recipe that has it was written by QUAF (even when it is empty).
  std::string QuafMethod;
  bool HasQuafMethod = false;
  std::vector<TBeerXmlFermentable> Fermentables;
  std::vector<TBeerXmlHop> Hops;
  std::vector<TBeerXmlYeast> Yeasts;
  std::vector<TBeerXmlMisc> Miscs;
  std::vector<TBeerXmlMashStep> MashSteps;
  // Whether the reader left something out to keep the record within its bounds (a
  // text or a list too long for any recipe text to hold).
  bool Cut = false;
};

// The name of QUAF's own tag.
inline constexpr std::string_view kQuafMethodTag = "QUAF_METHOD";
