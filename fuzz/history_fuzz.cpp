// Feeds arbitrary bytes to QUAF as its history file QUAFHST.DAT, in a scratch data
// directory with the four tables open: GetHistory must take what it can (sort order,
// ExtEditor, categories, methods, an older file's hop names) without a kit failure,
// SaveHistory must write it back, and reading the saved file must give the same
// settings and pick lists again; no crash, hang, leak or out-of-bounds access.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/history.h"
#include "app/pick_lists.h"
#include "fuzz_tables.h"

namespace {

// Inputs between two fresh sets of tables, so the hop list that "H" lines fill
// stays small.
constexpr int kInputsPerDatabase = 512;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Texts(const TComboList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.TxtPtr(i));
  return texts;
}

struct Settings {
  std::int16_t Order;
  std::string Editor;
  std::vector<std::string> Styles, Methods, Hops;
};

// GetHistory with fresh pick lists; what it left.
Settings Read() {
  FreePickLists();
  CreatePickLists();
  Check(GetHistory().empty());
  return {SortOrder, ExtEditor, Texts(*StyleCombo), Texts(*MethodCombo), Texts(*HopCombo)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshTablesEvery(kInputsPerDatabase, nullptr, nullptr);
  const std::string path = DataDirectory() + "QUAFHST.DAT";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const Settings first = Read();
  Check(first.Order == 0 || first.Order == 1);
  Check(first.Editor.size() <= 80);
  Check(!first.Styles.empty() && !first.Methods.empty() && !first.Hops.empty());
  Check(SaveHistory().empty());
  const Settings second = Read();
  Check(second.Order == first.Order);
  Check(second.Editor == TrimPickText(first.Editor));
  Check(second.Styles == first.Styles);
  Check(second.Methods == first.Methods);
  Check(second.Hops == first.Hops);
  FreePickLists();
  return 0;
}
