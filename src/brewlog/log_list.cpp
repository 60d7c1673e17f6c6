#include "brewlog/log_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/help_contexts.h"
#include "app/text_utils.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"

std::unique_ptr<TLogList> LogList;
TListRec SelLog;

namespace {

// A line as the list orders it: its date made sortable, the rest after it.
std::string SortForm(std::string_view key) {
  std::string form = kit::AnsiDate(key.substr(0, std::min<std::size_t>(key.size(), 10)));
  if (key.size() > 10) form += key.substr(10);
  return form;
}

// The trimmed name of recipe `rcpID`; empty when the recipe is not there. Leaves the
// recipe table selected in order 1.
std::string RecipeName(std::int32_t rcpID) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(rcpID, 5));
  return kit::Found ? Trim(QUAFRCP._NAM_RCP.View()) : std::string();
}

// Every recipe's trimmed name by its identifier, from one walk of the recipe table.
std::unordered_map<std::int32_t, std::string> RecipeNames() {
  std::unordered_map<std::int32_t, std::string> names;
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1))
    names.emplace(QUAFRCP._ID_RCP, Trim(QUAFRCP._NAM_RCP.View()));
  return names;
}

}  // namespace

TLogList::TLogList(int limit, int delta) : TSortedList(limit, delta) {
  Duplicates = true;
}

std::string_view TLogList::KeyOf(const TObject* item) const {
  return static_cast<const TLogRecords*>(item)->LogName;
}

int TLogList::Compare(std::string_view key1, std::string_view key2) const {
  if (key1 == NewEntry) return key2 == NewEntry ? 0 : -1;
  if (key2 == NewEntry) return 1;
  std::string form1 = SortForm(key1);
  std::string form2 = SortForm(key2);
  if (form1 == form2) return 0;
  return form1 < form2 ? 1 : -1;
}

std::string TLogList::GetItemText(const TObject* item, std::uint16_t maxLen) const {
  return static_cast<const TLogRecords*>(item)->LogName.substr(0, maxLen);
}

void TLogList::EraseItem(std::int32_t logID) {
  for (int i = 0; i < GetCount(); ++i) {
    if (static_cast<const TLogRecords*>(At(i))->LogID == logID) {
      AtFree(i);
      return;
    }
  }
}

void CreateLogList() {
  kit::Select(dbQUAFLOG);
  LogList = std::make_unique<TLogList>(kit::RecCount(), 5);
}

void FreeLogList() {
  LogList.reset();
}

std::string LogLineText(std::string_view startDate, std::string_view recipeName) {
  std::string line = Fill(startDate, 11) + " " + Trim(recipeName);
  return line.substr(0, kLogLineLength);
}

std::string LBLogString() {
  std::string date(QUAFLOG._DTE_ST.View());
  std::string name = RecipeName(QUAFLOG._ID_RCP);
  kit::Select(dbQUAFLOG);
  return LogLineText(date, name);
}

void BuildLogList(std::int32_t rcpID) {
  LogList->FreeAll();
  struct Line {
    std::string Form;
    std::unique_ptr<TLogRecords> Item;
  };
  std::vector<Line> lines;
  auto collect = [&lines](std::int32_t logID, std::string text) {
    std::string form = SortForm(text);
    lines.push_back({std::move(form), std::make_unique<TLogRecords>(logID, text)});
  };

  std::unordered_map<std::int32_t, std::string> names;
  if (rcpID == 0) {
    names = RecipeNames();
  } else {
    names.emplace(rcpID, RecipeName(rcpID));
  }
  kit::Select(dbQUAFLOG);
  kit::Set_Filter_To([] { return QUAFLOG._ID_LOG != 0; });
  kit::GoTop();
  kit::Set_Order_To(ixRCPLID);
  bool listed = true;
  if (rcpID != 0) {
    kit::Find(kit::SInteger(rcpID, 5));
    listed = kit::Found;
    if (listed) kit::Set_While_To([rcpID] { return QUAFLOG._ID_RCP == rcpID; });
  } else {
    kit::GoTop();
  }
  if (listed) {
    for (; !kit::dEOF(); kit::Skip(1)) {
      auto name = names.find(QUAFLOG._ID_RCP);
      collect(QUAFLOG._ID_LOG, LogLineText(QUAFLOG._DTE_ST.View(), name == names.end() ? "" : name->second));
    }
  }
  kit::Set_While_To();
  kit::Set_Filter_To();

  // Latest date first, and of two equal lines the newer entry.
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (a.Form != b.Form) return a.Form > b.Form;
    return a.Item->LogID > b.Item->LogID;
  });
  if (rcpID != 0 && listed) LogList->AtInsert(0, new TLogRecords(0, NewEntry));
  for (Line& line : lines) LogList->AtInsert(LogList->GetCount(), line.Item.release());
}

std::unique_ptr<TSortedListDialog> LogDialog() {
  TRect bounds(5, 5, 5, 18);
  auto dialog = std::make_unique<TSortedListDialog>(bounds, "Log Selection", listflags::sfSearch,
                                                    LogList.get(), "Date        Recipe");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSelScreens;
  return dialog;
}
