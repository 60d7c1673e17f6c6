// Feeds arbitrary bytes to the BeerXML import as a file from another brewing
// program, in a scratch data directory with the four tables open, the pick lists
// made and the recipe list built: the import must take what it can or refuse the
// file without a kit failure, and when it took it, the book exported as BeerXML and
// read back in must find every recipe in it already (nothing added); no crash,
// hang, leak or out-of-bounds access.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/pick_lists.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/beerxml_exchange.h"
#include "recipes/recipe_list.h"

namespace {

// Inputs between two fresh sets of tables, so the recipe table stays small.
constexpr int kInputsPerDatabase = 256;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string& DataDirectory() {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "beerxml_fuzz_XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    static std::string made = pattern;
    std::atexit([] {
      CloseQUAF();
      FreeRecipeList();
      FreePickLists();
      std::filesystem::remove_all(made);
    });
    return pattern + "/";
  }();
  return directory;
}

// Opens fresh tables (with an empty recipe list and empty pick lists) every
// kInputsPerDatabase inputs.
void OpenTables() {
  static int inputs = 0;
  if (inputs++ % kInputsPerDatabase != 0) return;
  if (inputs > 1) CloseQUAF();
  for (const auto& entry : std::filesystem::directory_iterator(DataDirectory())) {
    std::filesystem::remove_all(entry.path());
  }
  QUAFPath = DataDirectory();
  OpenQUAF();
  FreeRecipeList();
  CreateRecipeList(100);
  FreePickLists();
  CreatePickLists();
}

// Whether the import took the file: its first message is its notice.
bool Taken(const ExchangeMessages& messages) {
  return !messages.empty() && !messages[0].Error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenTables();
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
