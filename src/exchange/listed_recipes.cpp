#include "exchange/listed_recipes.h"

#include <vector>

#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "recipes/recipe_list.h"

namespace {

// Reads the text of the recipe in QUAFRCP into the first strings of `lines`, which
// are used again from recipe to recipe (an export reads every text of the book), and
// answers how many lines it has, an empty last line left out.
std::size_t ReadText(kit::MemoText& stream, std::vector<std::string>& lines) {
  stream.Reset();
  std::size_t count = 0;
  for (;; ++count) {
    if (count == lines.size()) lines.emplace_back();
    if (!stream.ReadLn(lines[count])) break;
  }
  stream.Close();
  if (count > 0 && lines[count - 1].empty()) --count;
  return count;
}

}  // namespace

bool ForEachListedRecipe(const kit::RecordTest& passes,
                         const std::function<bool(std::span<const std::string> text)>& write) {
  if (RcpList->GetCount() == 0) BuildList(passes);
  kit::Select(dbQUAFRCP);
  kit::GoTop();
  kit::Set_Order_To(ixRCPID);
  kit::MemoText stream;
  kit::AssignMemo(stream, QUAFRCP._TXT_RCP);
  std::vector<std::string> lines;
  bool complete = true;
  for (int i = 0; i < RcpList->GetCount() && complete; ++i) {
    kit::Find(kit::SInteger(RcpList->Entry(i)->RcpID, 5));
    if (!kit::Found || QUAFRCP._ID_RCP <= 0) continue;
    const std::size_t count = ReadText(stream, lines);
    complete = write(std::span<const std::string>(lines.data(), count));
  }
  kit::GoTop();
  return complete;
}
