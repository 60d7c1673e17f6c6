// The BeerXML 1.0 reader: a file from another brewing program read with expat as a
// stream, piece by piece (TXmlSource, TMarkupGuard), its RECIPE records handed over
// one at a time. Files as they are found are taken: several top-level elements,
// RECIPES or a bare RECIPE, tags in any letter case, unknown tags ignored; records
// other than recipes are passed over. No DTD or external entity is ever loaded.
#pragma once

#include <functional>
#include <string>

#include "exchange/beerxml_recipe.h"
#include "exchange/xml_source.h"

// How a reading ended.
struct BeerXmlReading {
  enum class Outcome {
    kRead,        // the whole file, well-formed
    kStopped,     // the recipe callback asked to stop
    kUnreadable,  // the file could not be read on: Errno
    kMalformed,   // not a BeerXML 1.0 file: Line and Reason
    kVersion2,    // a BeerXML 2 file (its root in the urn:beerxml:v2 namespace)
  };
  Outcome Result = Outcome::kRead;
  int Errno = 0;
  int Line = 0;
  std::string Reason;
  // The RECIPE records seen (and handed over).
  int Recipes = 0;
};

// Reads the file of `source` (opened) once from its start, calling `recipe` for
// each RECIPE record in file order as soon as it is complete; `recipe` returns false
// to stop the reading. Memory stays bounded whatever the file's size: a record's
// texts and lists are kept within what a recipe text can show (the record says when
// something was left out). A file is malformed when the parser finds it not
// well-formed, when it holds a document type declaration or markup longer than
// TMarkupGuard allows, elements nested deeper than 64 levels, text outside the
// elements, or no BeerXML record set or record at its top level.
BeerXmlReading ReadBeerXml(TXmlSource& source, const std::function<bool(const TBeerXmlRecipe&)>& recipe);

// Reads the file of `source` as ReadBeerXml does and comes to the same verdict,
// but builds no records and hands none over (Recipes still counts them): the check
// of a whole file before anything of it is imported.
BeerXmlReading CheckBeerXml(TXmlSource& source);
