// TSortedListBox: a list box over a sorted collection that jumps to an item as
// its beginning is typed (incremental search), using the collection's own order.
#pragma once

#include <string>
#include <string_view>

#include "framework/list_box.h"

class TSortedCollection;

class TSortedListBox : public TListBox {
 public:
  // An empty box as TListBox makes it, with the cursor shown after the typed text.
  TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  // Shows `list`; searching needs a TSortedCollection (another collection is shown
  // but not searched). Empties the search text.
  void NewList(TCollection* list) override;
  // The list as a sorted collection; null when there is none or it is not sorted.
  TSortedCollection* SortedList() const;
  // The key searched for when `typed` has been typed. The default is `typed`.
  virtual std::string_view GetKey(std::string_view typed);
  // The characters typed so far.
  const std::string& SearchText() const { return search_; }

  // The list box's drawing, with the cursor after the typed characters.
  void Draw() override;
  // After the list box's own keys: a typed character extends the search text when
  // the first item not less than it (the collection's Search) begins with it, and
  // that item is focused; otherwise the character is ignored (letters are used up,
  // other characters pass on). A blank extends a search under way the same way, and
  // else picks the item as in any list viewer. Backspace takes the last character
  // back. Any other focus move, or the list losing the focus, empties the search
  // text.
  void HandleEvent(TEvent& event) override;

 private:
  // Searches for `text`; focuses and returns the found item's position when its
  // text begins with `text`, else -1.
  int FindPrefix(const std::string& text);

  std::string search_;
};
