#include "brewlog/log_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/help_contexts.h"
#include "app/text_utils.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"

std::unique_ptr<TLogList> LogList;
TListRec SelLog;

namespace {

// A line as the list orders it: its date made sortable, the rest after it.
std::string SortForm(std::string_view key) {
  std::string form = kit::AnsiDate(key.substr(0, std::min<std::size_t>(key.size(), 10)));
  if (key.size() > 10) form += key.substr(10);
  return form;
}

// `text` without its trailing blanks and NULs, as Trim makes it, but without a copy.
std::string_view TrimmedView(std::string_view text) {
  std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// A log record's start date member (MM/DD/YYYY, or blanks for none) as the number
// YYYYMMDD; -1 for none.
std::int32_t DateNumber(std::string_view date) {
  if (date.size() != 10) return -1;
  std::int32_t number = 0;
  for (std::size_t at : {6, 7, 8, 9, 0, 1, 3, 4}) {
    char digit = date[at];
    if (digit < '0' || digit > '9') return -1;
    number = number * 10 + (digit - '0');
  }
  return number;
}

// The trimmed name of recipe `rcpID`; empty when the recipe is not there.
std::string RecipeName(std::int32_t rcpID) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(rcpID, 5));
  return kit::Found ? Trim(QUAFRCP._NAM_RCP.View()) : std::string();
}

// The recipes as their log lines show them: each one's trimmed name, and that
// name's place among the names (equal names share it, the empty name, also of a
// recipe not found, is 0), so that lines of one day sort by a number instead of by
// their text. In identifier order, for a binary search; the names side by side in
// one text, which keeps the sort of twenty thousand of them quick.
class RecipeLabels {
 public:
  // Recipe `rcpID` alone, or with `rcpID` 0 every recipe from one walk of the recipe
  // table.
  explicit RecipeLabels(std::int32_t rcpID) {
    if (rcpID != 0) {
      Add(rcpID, RecipeName(rcpID));
    } else {
      kit::Select(dbQUAFRCP);
      kit::Set_Order_To(ixRCPID);
      for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) Add(QUAFRCP._ID_RCP, QUAFRCP._NAM_RCP.View());
    }
    std::vector<std::pair<std::string_view, Label*>> byName;
    byName.reserve(labels_.size());
    for (Label& label : labels_) byName.emplace_back(NameOf(label), &label);
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::int32_t rank = 0;
    std::string_view previous;  // the empty name's rank is 0
    for (auto& [name, label] : byName) {
      if (name != previous) ++rank;
      label->Rank = rank;
      previous = name;
    }
  }

  // The name and rank of recipe `rcpID`: empty and 0 when it is not there.
  std::pair<std::string_view, std::int32_t> Of(std::int32_t rcpID) const {
    auto found = std::lower_bound(labels_.begin(), labels_.end(), rcpID,
                                  [](const Label& label, std::int32_t id) { return label.ID < id; });
    if (found == labels_.end() || found->ID != rcpID) return {std::string_view(), 0};
    return {NameOf(*found), found->Rank};
  }

 private:
  struct Label {
    std::int32_t ID;
    std::uint32_t Start;  // of the name in names_
    std::uint32_t Length;
    std::int32_t Rank;
  };

  void Add(std::int32_t id, std::string_view name) {
    name = TrimmedView(name);
    labels_.push_back(
        {id, static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), 0});
    names_ += name;
  }
  std::string_view NameOf(const Label& label) const {
    return std::string_view(names_).substr(label.Start, label.Length);
  }

  std::vector<Label> labels_;
  std::string names_;
};

}  // namespace

TLogList::TLogList(int limit, int delta) : TSortedList(limit, delta) {
  Duplicates = true;
}

std::string_view TLogList::KeyOf(const TObject* item) const {
  return static_cast<const TLogRecords*>(item)->LogName.View();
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
  return std::string(static_cast<const TLogRecords*>(item)->LogName.View().substr(0, maxLen));
}

std::size_t TLogList::ItemTextLength(const TObject* item) const {
  return std::min<std::size_t>(static_cast<const TLogRecords*>(item)->LogName.View().size(), 255);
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
  std::string line(startDate.substr(0, 11));
  line.resize(12, ' ');
  line += TrimmedView(recipeName);
  if (line.size() > kLogLineLength) line.resize(kLogLineLength);
  return line;
}

void BuildLogList(std::int32_t rcpID) {
  WalkGuard recipes(dbQUAFRCP);
  WalkGuard log(dbQUAFLOG);
  LogList->FreeAll();
  // Each line with the numbers it sorts by, in the order of Compare: its start date
  // as YYYYMMDD (-1 for none, as the blanks of AnsiDate sort before every digit),
  // then its recipe's name (the rest of the line: two blanks and the name, which is
  // never cut) by its rank, then, for equal lines, the entry's identifier.
  struct Line {
    std::int32_t Date;
    std::int32_t Rank;
    std::int32_t LogID;
    TLogRecords* Item;
  };
  std::vector<Line> lines;

  const RecipeLabels labels(rcpID);
  kit::Select(dbQUAFLOG);
  kit::Set_Filter_To([] { return QUAFLOG._ID_LOG != 0; });
  kit::GoTop();
  bool listed = true;
  if (rcpID != 0) {
    kit::Set_Order_To(ixRCPLID);
    kit::Find(kit::SInteger(rcpID, 5));
    listed = kit::Found;
    if (listed) kit::Set_While_To([rcpID] { return QUAFLOG._ID_RCP == rcpID; });
  } else {
    // The lines are sorted below, so the whole log is read in identifier order,
    // which follows the file: many times quicker than the recipe order's jumps.
    kit::Set_Order_To(ixLOGID);
    kit::GoTop();
  }
  if (listed) {
    lines.reserve(static_cast<std::size_t>(rcpID == 0 ? kit::RecCount() : 8));
    for (; !kit::dEOF(); kit::Skip(1)) {
      auto [name, rank] = labels.Of(QUAFLOG._ID_RCP);
      lines.push_back({DateNumber(QUAFLOG._DTE_ST.View()), rank, QUAFLOG._ID_LOG,
                       new TLogRecords(QUAFLOG._ID_LOG, LogLineText(QUAFLOG._DTE_ST.View(), name))});
    }
  }

  // Latest date first, then the name descending, and of two equal lines the newer
  // entry.
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    if (a.Date != b.Date) return a.Date > b.Date;
    if (a.Rank != b.Rank) return a.Rank > b.Rank;
    return a.LogID > b.LogID;
  });
  if (rcpID != 0 && listed) LogList->AtInsert(0, new TLogRecords(0, NewEntry));
  for (const Line& line : lines) LogList->AtInsert(LogList->GetCount(), line.Item);
}

std::unique_ptr<TSortedListDialog> LogDialog() {
  TRect bounds(5, 5, 5, 18);
  auto dialog = std::make_unique<TSortedListDialog>(bounds, "Log Selection", listflags::sfSearch,
                                                    LogList.get(), "Date        Recipe");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSelScreens;
  return dialog;
}
