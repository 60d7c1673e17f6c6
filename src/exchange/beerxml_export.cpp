// ExportToBeerXml: the recipe list into a BeerXML 1.0 file.
#include <string>

#include "app/text_utils.h"
#include "db/records.h"
#include "exchange/beerxml_exchange.h"
#include "exchange/beerxml_writer.h"
#include "exchange/export_file.h"
#include "exchange/listed_recipes.h"

ExchangeMessages ExportToBeerXml(std::string_view fileName, const kit::RecordTest& passes) {
  const std::string name = Trim(fileName);
  if (name.empty() || QuafOwnsFile(name)) return {InvalidFileName()};
  TExportFile file;
  if (!file.Open(name)) return {CouldNotWrite(name, file.Reason())};
  std::string element;
  bool written =
      file.Write(kBeerXmlHead) && ForEachListedRecipe(passes, [&](std::span<const std::string> text) {
        // One buffer serves all the recipes, so it is emptied first; otherwise each write would
        // repeat the recipes before it.
        element.clear();
        AppendBeerXmlRecipe(element, QUAFRCP, text);
        return file.Write(element);
      });
  written = written && file.Write(kBeerXmlTail);
  // Commit runs only once head, recipes and tail have all reported success; a failure at any of
  // these steps returns the reason the file object holds.
  if (!written || !file.Commit()) return {CouldNotWrite(name, file.Reason())};
  return {};
}
