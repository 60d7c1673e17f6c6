// The recipe list: one entry per recipe of the recipe table (the placeholder never),
// each with the recipe's identifier and its list text, kept in memory for the whole
// run in the order of the texts and current with every save and deletion. The
// recipe selection dialog shows it; Get Recipe, Delete and the exchange export use
// its entries to find their recipes by identifier.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list_dialog.h"
#include "controls/sorted_list.h"
#include "db/kit/callbacks.h"
#include "db/records.h"
#include "text/str.h"

// The longest list text: a category of 15 padded to 16, a blank and a name of 50.
inline constexpr std::size_t kMaxListText = 67;

// One recipe of a list: its identifier and the text the list shows for it.
class TRcpRecords : public TObject {
 public:
  // The entry of recipe `id` shown as `name` (a list text, ListText; cut to
  // kMaxListText).
  TRcpRecords(std::int32_t id, std::string_view name);

  // The recipe's identifier, _ID_RCP: how the entry finds its record.
  const std::int32_t RcpID;
  // The list text.
  std::string_view RcpName() const { return key_.View().substr(0, nameLength_); }
  // The sort key: the list text, a NUL and the identifier right-aligned in 5, so
  // entries sort by their text and recipes with the same text by identifier.
  std::string_view Key() const { return key_.View(); }

 private:
  // Held in the entry itself: the list of a large recipe book is built at every
  // start, and one allocation an entry is half the time of two.
  Str<kMaxListText + 6> key_;
  std::size_t nameLength_;
};

// A list of TRcpRecords in the order of their texts (byte by byte, case-sensitive; a
// text that begins another sorts first), equal texts by identifier, so that every
// recipe has its entry. Nothing is added, edited or deleted from its dialog.
class TRcpList : public TSortedList {
 public:
  using TSortedList::TSortedList;

  std::string_view KeyOf(const TObject* item) const override;
  // The entry's list text, whole.
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override;
  std::size_t ItemTextLength(const TObject* item) const override;

  // The entry at `index`; null outside the list.
  TRcpRecords* Entry(int index) const;
  // Adds the entry of recipe `id` shown as `name`; one that is there already stays
  // as it is.
  void AddEntry(std::int32_t id, std::string_view name);
  // Removes and frees the entry of recipe `id` shown as `name`; nothing when there
  // is none.
  void EraseItem(std::string_view name, std::int32_t id);
  // Replaces the whole content with `entries`, put in order (duplicates dropped):
  // one sort instead of an insertion each.
  void Fill(std::vector<std::unique_ptr<TRcpRecords>> entries);
};

// The recipe list of the run; null outside it (CreateRecipeList makes it,
// FreeRecipeList frees it).
extern std::unique_ptr<TRcpList> RcpList;

// Makes RcpList, empty, with room for `limit` entries.
void CreateRecipeList(int limit);
// Frees RcpList with its entries.
void FreeRecipeList();

// The list text of `recipe` in sort order `sortOrder`: for 0 (by category) the
// category padded to 16 characters, a blank and the name, so that the name starts
// at character 18; for 1 (by name) the name alone. Trailing blanks and NULs of the
// fields are not shown.
std::string ListText(const QUAFRCP_Record& recipe, int sortOrder);
// The list text of the recipe in the record buffer QUAFRCP, in the sort order in
// force (SortOrder).
std::string LBString();
// The recipe name in a list text of sort order `sortOrder`: from character 18 on for
// 0, the text without its trailing blanks and NULs for 1.
std::string RecipeNameOfListText(std::string_view text, int sortOrder);
// The heading of the recipe selection: "Category         Name" for sort order 0,
// "Name" for 1.
std::string_view RecipeListHeading(int sortOrder);

// Rebuilds RcpList from the recipe table: every recipe but the placeholder that
// `passes` accepts (every one when it is empty), read in identifier order with
// "Building Recipe List..." on show meanwhile (when the program has a desktop).
// `passes` reads the recipe buffer QUAFRCP, as a table filter does. The current
// work area and the recipe table's order, position and buffer are as they were
// afterwards.
void BuildList(const kit::RecordTest& passes);
// BuildList with the recipe filter in force: while RecipeFiltered those the recipe
// filter passes (ActiveRecipeFilter), else every recipe.
void BuildList();

// The recipe selection dialog: a sorted list dialog that ends with cmUnFilter when
// its "UnFilter" button is pressed.
class TRcpDialog : public TSortedListDialog {
 public:
  using TSortedListDialog::TSortedListDialog;
  // The list dialog's handling, then cmUnFilter ends the dialog with cmUnFilter.
  void HandleEvent(TEvent& event) override;
};

// The recipe selection dialog over RcpList (which it never frees): "Recipe
// Selection" with the type-ahead line and the heading of the sort order in force,
// centred, help context hcSelScreens. While RecipeFiltered it has an "UnFilter"
// button (cmUnFilter) beside Ok and Cancel, and the list has the focus; otherwise
// the Ok button has it. The caller runs it and reads the pick (a TListRec whose
// Item is a TRcpRecords, or none).
std::unique_ptr<TSortedListDialog> RecipeDialog();

// The entry a list dialog picked (its data), or null when none was.
TRcpRecords* PickedRecipe(TListDialog& dialog);
