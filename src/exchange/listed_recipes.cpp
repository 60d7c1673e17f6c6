#include "exchange/listed_recipes.h"

#include "app/memo_text_lines.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "recipes/recipe_list.h"

bool ForEachListedRecipe(const kit::RecordTest& passes,
                         const std::function<bool(const std::vector<std::string>& text)>& write) {
  if (RcpList->GetCount() == 0) BuildList(passes);
  kit::Select(dbQUAFRCP);
  kit::GoTop();
  kit::Set_Order_To(ixRCPID);
  bool complete = true;
  for (int i = 0; i < RcpList->GetCount() && complete; ++i) {
    kit::Find(kit::SInteger(RcpList->Entry(i)->RcpID, 5));
    if (!kit::Found || QUAFRCP._ID_RCP <= 0) continue;
    std::vector<std::string> text = ReadMemoLines(QUAFRCP._TXT_RCP);
    if (!text.empty() && text.back().empty()) text.pop_back();
    complete = write(text);
  }
  kit::GoTop();
  return complete;
}
