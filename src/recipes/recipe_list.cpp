#include "recipes/recipe_list.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/help_contexts.h"
#include "app/history.h"
#include "app/msg_window.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/walk_guard.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "recipes/recipe_filter.h"

std::unique_ptr<TRcpList> RcpList;

namespace {

constexpr int kCategoryColumn = 16;
constexpr std::size_t kNameStart = 17;  // the name's first character, 0-based

// `field` without its trailing blanks and NULs.
std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && (field.back() == ' ' || field.back() == '\0')) field.remove_suffix(1);
  return field;
}

// ListText into `text`, whose room is used again: the list build makes one for
// every recipe.
void AssignListText(const QUAFRCP_Record& recipe, int sortOrder, std::string& text) {
  text.clear();
  if (sortOrder == 0) {
    text = Trimmed(recipe._CAT_RCP.View());
    text.resize(std::max<std::size_t>(text.size(), kCategoryColumn), ' ');
    text += ' ';
  }
  text += Trimmed(recipe._NAM_RCP.View());
}

// An entry being sorted, with the first bytes of its key as numbers in front: most
// comparisons end there, without a call that looks at the text.
class SortedKey {
 public:
  explicit SortedKey(std::unique_ptr<TRcpRecords> entry) : key_(entry->Key()), entry_(std::move(entry)) {
    for (std::size_t word = 0; word < kWords; ++word) {
      std::uint64_t value = 0;
      for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = word * 8 + i;
        value = value << 8 | (at < key_.size() ? static_cast<unsigned char>(key_[at]) : 0);
      }
      prefix_[word] = value;
    }
  }

  TRcpRecords* Release() { return entry_.release(); }

  friend bool operator==(const SortedKey& a, const SortedKey& b) {
    return a.prefix_[0] == b.prefix_[0] && a.key_ == b.key_;
  }

  // The byte order of the keys, as the list's.
  friend bool operator<(const SortedKey& a, const SortedKey& b) {
    for (std::size_t word = 0; word < kWords; ++word) {
      if (a.prefix_[word] != b.prefix_[word]) return a.prefix_[word] < b.prefix_[word];
    }
    // Equal numbers are equal first bytes, unless a key was shorter than them.
    if (a.key_.size() < kPrefixLength || b.key_.size() < kPrefixLength) return a.key_ < b.key_;
    return a.key_.substr(kPrefixLength) < b.key_.substr(kPrefixLength);
  }

 private:
  static constexpr std::size_t kWords = 4;
  static constexpr std::size_t kPrefixLength = kWords * 8;

  std::array<std::uint64_t, kWords> prefix_;
  std::string_view key_;
  std::unique_ptr<TRcpRecords> entry_;
};

}  // namespace

TRcpRecords::TRcpRecords(std::int32_t id, std::string_view name)
    : RcpID(id), nameLength_(std::min(name.size(), kMaxListText)) {
  // The identifier as its index keys it: right-aligned in 5.
  const std::string number = kit::SInteger(id, 5);
  char key[kMaxListText + 1 + 5];
  std::memcpy(key, name.data(), nameLength_);
  key[nameLength_] = '\0';
  std::memcpy(key + nameLength_ + 1, number.data(), std::min<std::size_t>(number.size(), 5));
  key_ = std::string_view(key, nameLength_ + 1 + std::min<std::size_t>(number.size(), 5));
}

std::string_view TRcpList::KeyOf(const TObject* item) const {
  return static_cast<const TRcpRecords*>(item)->Key();
}

std::string TRcpList::GetItemText(const TObject* item, std::uint16_t) const {
  return std::string(static_cast<const TRcpRecords*>(item)->RcpName());
}

std::size_t TRcpList::ItemTextLength(const TObject* item) const {
  return static_cast<const TRcpRecords*>(item)->RcpName().size();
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
  std::vector<SortedKey> keys;
  keys.reserve(entries.size());
  for (auto& entry : entries) keys.emplace_back(std::move(entry));
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0 && keys[i] == keys[i - 1]) continue;
    AtInsert(GetCount(), keys[i].Release());
  }
}

void CreateRecipeList(int limit) {
  RcpList = std::make_unique<TRcpList>(limit, 5);
}

void FreeRecipeList() {
  RcpList.reset();
}

std::string ListText(const QUAFRCP_Record& recipe, int sortOrder) {
  std::string text;
  AssignListText(recipe, sortOrder, text);
  return text;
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
  // A caller without a desktop (an export driven on its own) builds without it.
  TProgram* program = TProgram::Application;
  const bool shown = program != nullptr && program->Desktop != nullptr;
  if (shown) ShowMessage(*program->Desktop, "Building Recipe List...");
  kit::Set_Filter_To([&passes] { return QUAFRCP._ID_RCP != 0 && (!passes || passes()); });
  kit::Set_Order_To(ixRCPID);
  std::vector<std::unique_ptr<TRcpRecords>> entries;
  entries.reserve(static_cast<std::size_t>(kit::RecCount()));
  std::string text;
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    AssignListText(QUAFRCP, SortOrder, text);
    entries.push_back(std::make_unique<TRcpRecords>(QUAFRCP._ID_RCP, text));
  }
  RcpList->Fill(std::move(entries));
  if (shown) RemoveMessage();
}

void BuildList() {
  BuildList(ActiveRecipeFilter());
}

namespace {

// The narrowest recipe selection with room for its UnFilter button and the frame.
constexpr int kUnFilterDialogWidth = 29;

}  // namespace

void TRcpDialog::HandleEvent(TEvent& event) {
  TSortedListDialog::HandleEvent(event);
  if (event.What == evCommand && event.Command == cmUnFilter) {
    EndModal(cmUnFilter);
    ClearEvent(event);
  }
}

std::unique_ptr<TSortedListDialog> RecipeDialog() {
  TRect bounds(5, 5, 0, 18);
  auto dialog = std::make_unique<TRcpDialog>(bounds, "Recipe Selection", listflags::sfSearch, RcpList.get(),
                                             RecipeListHeading(SortOrder));
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSelScreens;
  dialog->SelectNext(false);
  if (RecipeFiltered) {
    // A list of short texts makes a dialog too narrow for the button: it grows
    // (only its frame: the list and its scroll bar stay where they are).
    if (dialog->Size().X < kUnFilterDialogWidth) {
      TScrollBar* bar = dialog->LB->VScrollBar;
      const std::uint8_t growMode = bar->GrowMode;
      bar->GrowMode = 0;
      dialog->GrowTo(kUnFilterDialogWidth, dialog->Size().Y);
      bar->GrowMode = growMode;
    }
    dialog->Insert(std::make_unique<TButton>(TRect(15, 10, 27, 12), "UnFilter", cmUnFilter, bfNormal));
    dialog->LB->Select();
  }
  return dialog;
}

TRcpRecords* PickedRecipe(TListDialog& dialog) {
  TListRec pick;
  dialog.GetData(&pick);
  return static_cast<TRcpRecords*>(pick.Item);
}
