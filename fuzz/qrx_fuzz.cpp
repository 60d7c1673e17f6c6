// Feeds arbitrary bytes to the QRX import as an exchange file from another machine,
// in a scratch data directory with the four tables open and the recipe list built:
// the import must take what it can without a kit failure, and an export of the
// book read back in must find every recipe in it already (nothing added, nothing
// cut); no crash, hang, leak or out-of-bounds access.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/qrx_exchange.h"
#include "recipes/recipe_list.h"

namespace {

// Inputs between two fresh sets of tables, so the recipe table stays small.
constexpr int kInputsPerDatabase = 256;

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string& DataDirectory() {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrx_fuzz_XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    static std::string made = pattern;
    std::atexit([] {
      CloseQUAF();
      FreeRecipeList();
      std::filesystem::remove_all(made);
    });
    return pattern + "/";
  }();
  return directory;
}

// Opens fresh tables (with an empty recipe list) every kInputsPerDatabase inputs.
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenTables();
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
