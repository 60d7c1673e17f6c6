// The list boxes of the list dialogs: TListBoxer turns Enter and a double click
// into tldPicked for its dialog; TSortedListBoxer shows a TSortedList's item texts.
#pragma once

#include <cstdint>
#include <string>

#include "framework/list_box.h"

class TSortedList;

// Issued by a list dialog's list box when an item is picked.
inline constexpr std::uint16_t tldPicked = 8196;

class TListBoxer : public TListBox {
 public:
  using TListBox::TListBox;

  // Enter posts tldPicked (and is used up); everything else is the list box's.
  void HandleEvent(TEvent& event) override;
  // A picked item (a double click) posts tldPicked.
  void SelectItem(int item) override;
};

class TSortedListBoxer : public TListBoxer {
 public:
  using TListBoxer::TListBoxer;

  // GetItemText of the list for the item at `item`, at most `maxLen` characters.
  std::string GetText(int item, int maxLen) override;

 private:
  TSortedList* SortedList() const;
};
