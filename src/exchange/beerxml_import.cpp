// ImportFromBeerXml: the recipes of a BeerXML 1.0 file into the recipe book.
#include <cstring>
#include <string>

#include "app/pick_lists.h"
#include "app/text_utils.h"
#include "db/hop_list.h"
#include "exchange/beerxml_exchange.h"
#include "exchange/beerxml_mapping.h"
#include "exchange/beerxml_reader.h"
#include "exchange/imported_text.h"
#include "exchange/recipe_import.h"

namespace {

// What the reader's verdict on the file tells the user; nothing when it was read.
ExchangeMessages Verdict(const BeerXmlReading& reading, const std::string& name) {
  switch (reading.Result) {
    case BeerXmlReading::Outcome::kRead:
    case BeerXmlReading::Outcome::kStopped:
      return {};
    case BeerXmlReading::Outcome::kUnreadable:
      return {CouldNotRead(name, std::strerror(reading.Errno))};
    case BeerXmlReading::Outcome::kMalformed:
      return {{ShownFileName(name) + " is not a BeerXML file (line " + std::to_string(reading.Line) + ": " +
                   reading.Reason + ").",
               true}};
    case BeerXmlReading::Outcome::kVersion2:
      return {{ShownFileName(name) + " is a BeerXML 2 file; QUAF reads BeerXML 1.0.", true}};
  }
  return {};
}

// The hop list learns the varieties of an imported recipe that it lacks.
void TeachHopList(const TBeerXmlRecipe& recipe) {
  for (const BeerXmlHopRating& hop : BeerXmlHopRatings(recipe)) {
    if (FindHopListEntry(hop.Name)) continue;
    AddHopListEntry(hop.Name, hop.Alpha);
    if (HopCombo) HopCombo->Insert(hop.Name);
  }
}

}  // namespace

ExchangeMessages ImportFromBeerXml(std::string_view fileName, const kit::RecordTest& passes) {
  const std::string name = Trim(fileName);
  TXmlSource source;
  if (!source.Open(name)) return {CouldNotRead(name, std::strerror(source.Error()))};
  // The whole file is checked before anything is imported.
  ExchangeMessages messages = Verdict(CheckBeerXml(source), name);
  if (!messages.empty()) return messages;

  TRecipeImport import(passes);
  TImportedText text;
  int ordinal = 0;
  const BeerXmlReading reading = ReadBeerXml(source, [&](const TBeerXmlRecipe& recipe) {
    QUAFRCP_Record values;
    BeerXmlToRecipe(recipe, ++ordinal, values);
    if (import.InBook(values._NAM_RCP.View())) return true;
    text.Clear();
    for (const std::string& line : BeerXmlRecipeText(recipe)) text.AddLine(line);
    if (recipe.Cut) text.MarkCut();
    if (!import.Add(values, text)) return false;
    TeachHopList(recipe);
    return true;
  });
  import.Finish();

  if (import.Full()) {
    messages.push_back(BookFull(import.Imported()));
    if (!import.CutNames().empty()) messages.push_back(CutNamesNotice("", import.CutNames()));
  } else {
    const std::string tally = std::to_string(import.Imported()) + " recipes imported, " +
                              std::to_string(import.Duplicates()) + " already in the recipe book.";
    messages.push_back(CutNamesNotice(tally, import.CutNames()));
  }
  // The file changed between the passes: what was imported stays, and the user hears why the rest was not.
  for (ExchangeMessage& message : Verdict(reading, name)) messages.push_back(std::move(message));
  return messages;
}
