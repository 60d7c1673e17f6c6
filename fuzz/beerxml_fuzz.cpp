// Feeds arbitrary bytes to the BeerXML import as a file from another brewing
// program, in a scratch data directory with the four tables open, the pick lists
// made and the recipe list built: the import must take what it can or refuse the
// file without a kit failure, and when it took it, the book exported as BeerXML and
// read back in must find every recipe in it already (nothing added); no crash,
// hang, leak or out-of-bounds access.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/pick_lists.h"
#include "exchange/beerxml_exchange.h"
#include "fuzz_tables.h"
#include "recipes/recipe_list.h"

namespace {

// Inputs between two fresh sets of tables, so the recipe table stays small.
constexpr int kInputsPerDatabase = 256;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The lists each input works with, made afresh with the tables.
void MakeLists() {
  FreeRecipeList();
  CreateRecipeList(100);
  FreePickLists();
  CreatePickLists();
}

void FreeLists() {
  FreeRecipeList();
  FreePickLists();
}

// Whether the import took the file: its first message is its notice.
bool Taken(const ExchangeMessages& messages) {
  return !messages.empty() && !messages[0].Error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshTablesEvery(kInputsPerDatabase, MakeLists, FreeLists);
  const std::string input = DataDirectory() + "in.xml";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  BuildList();
  if (!Taken(ImportFromBeerXml(input))) return 0;

  const std::string output = DataDirectory() + "out.xml";
  Check(ExportToBeerXml(output).empty());
  const ExchangeMessages again = ImportFromBeerXml(output);
  Check(Taken(again) && again[0].Text.starts_with("0 recipes imported, "));
  return 0;
}
