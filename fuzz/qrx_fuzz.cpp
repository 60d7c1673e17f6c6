// Feeds arbitrary bytes to the QRX import as an exchange file from another machine,
// in a scratch data directory with the four tables open and the recipe list built:
// the import must take what it can without a kit failure, and an export of the
// book read back in must find every recipe in it already (nothing added, nothing
// cut); no crash, hang, leak or out-of-bounds access.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "exchange/qrx_exchange.h"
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
}

void FreeLists() {
  FreeRecipeList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshTablesEvery(kInputsPerDatabase, MakeLists, FreeLists);
  const std::string input = DataDirectory() + "in.qrx";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  BuildList();
  ImportFromQRX(input);

  const std::string output = DataDirectory() + "out.qrx";
  Check(ExportToQRX(output, QRX).empty());
  const int before = RcpList->GetCount();
  Check(ImportFromQRX(output).empty());
  Check(RcpList->GetCount() == before);
  return 0;
}
