#include "recipes/recipe_list.h"

#include <algorithm>

#include "app/help_contexts.h"
#include "app/history.h"
#include "app/msg_window.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/walk_guard.h"
#include "framework/desktop.h"
#include "framework/program.h"

std::unique_ptr<TRcpList> RcpList;

namespace {

constexpr int kCategoryColumn = 16;
constexpr std::size_t kNameStart = 17;  // the name's first character, 0-based

}  // namespace

TRcpRecords::TRcpRecords(std::int32_t id, std::string_view name)
    : RcpID(id), key_(std::string(name) + '\0' + kit::SInteger(id, 5)), nameLength_(name.size()) {}

std::string_view TRcpList::KeyOf(const TObject* item) const {
  return static_cast<const TRcpRecords*>(item)->Key();
}

std::string TRcpList::GetItemText(const TObject* item, std::uint16_t) const {
  return std::string(static_cast<const TRcpRecords*>(item)->RcpName());
}

TRcpRecords* TRcpList::Entry(int index) const {
  return static_cast<TRcpRecords*>(At(index));
}

void TRcpList::AddEntry(std::int32_t id, std::string_view name) {
  auto entry = std::make_unique<TRcpRecords>(id, name);
  if (Insert(entry.get())) entry.release();
}

void TRcpList::EraseItem(std::string_view name, std::int32_t id) {
  const TRcpRecords probe(id, name);
  int index = 0;
  if (Search(probe.Key(), index)) AtFree(index);
}

void TRcpList::Fill(std::vector<std::unique_ptr<TRcpRecords>> entries) {
  FreeAll();
  std::sort(entries.begin(), entries.end(),
            [this](const auto& a, const auto& b) { return Compare(a->Key(), b->Key()) < 0; });
  for (auto& entry : entries) {
    if (GetCount() > 0 && Compare(Entry(GetCount() - 1)->Key(), entry->Key()) == 0) continue;
    AtInsert(GetCount(), entry.release());
  }
}

void CreateRecipeList(int limit) {
  RcpList = std::make_unique<TRcpList>(limit, 5);
}

void FreeRecipeList() {
  RcpList.reset();
}

std::string ListText(const QUAFRCP_Record& recipe, int sortOrder) {
  const std::string name = Trim(recipe._NAM_RCP.View());
  if (sortOrder != 0) return name;
  return Fill(Trim(recipe._CAT_RCP.View()), kCategoryColumn) + ' ' + name;
}

std::string LBString() {
  return ListText(QUAFRCP, SortOrder);
}

std::string RecipeNameOfListText(std::string_view text, int sortOrder) {
  if (sortOrder != 0) return Trim(text);
  return text.size() > kNameStart ? std::string(text.substr(kNameStart)) : std::string();
}

std::string_view RecipeListHeading(int sortOrder) {
  return sortOrder == 0 ? "Category         Name" : "Name";
}

void BuildList(const kit::RecordTest& passes) {
  RcpList->FreeAll();
  WalkGuard guard(dbQUAFRCP);
  kit::Select(dbQUAFRCP);
  ShowMessage(*TProgram::Application->Desktop, "Building Recipe List...");
  kit::Set_Filter_To([&passes] { return QUAFRCP._ID_RCP != 0 && (!passes || passes()); });
  kit::Set_Order_To(ixRCPID);
  std::vector<std::unique_ptr<TRcpRecords>> entries;
  entries.reserve(static_cast<std::size_t>(kit::RecCount()));
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    entries.push_back(std::make_unique<TRcpRecords>(QUAFRCP._ID_RCP, LBString()));
  }
  RcpList->Fill(std::move(entries));
  RemoveMessage();
}

std::unique_ptr<TSortedListDialog> RecipeDialog() {
  TRect bounds(5, 5, 0, 18);
  auto dialog = std::make_unique<TSortedListDialog>(bounds, "Recipe Selection", listflags::sfSearch, RcpList.get(),
                                                    RecipeListHeading(SortOrder));
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSelScreens;
  dialog->SelectNext(false);
  return dialog;
}

TRcpRecords* PickedRecipe(TListDialog& dialog) {
  TListRec pick;
  dialog.GetData(&pick);
  return static_cast<TRcpRecords*>(pick.Item);
}
