/*
 * Typed characters gather in search_, and FindPrefix looks that text up in the sorted collection
 * and focuses the item found if it begins with it. HandleEvent lets TListBox act first, except on
 * a blank that extends a search. Draw uses the length of search_ for the cursor, so typing and
 * Backspace redraw even when the focus stays put.
 */
#include "framework/sorted_list_box.h"

#include <cctype>

#include "framework/collection.h"
#include "framework/terminal/keys.h"

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListBox(bounds, numCols, vScrollBar) {
  TView::SetState(sfCursorVis, true);
}

void TSortedListBox::NewList(TCollection* list) {
  search_.clear();
  TListBox::NewList(list);
}

TSortedCollection* TSortedListBox::SortedList() const {
  return dynamic_cast<TSortedCollection*>(List());
}

std::string_view TSortedListBox::GetKey(std::string_view typed) {
  return typed;
}

void TSortedListBox::Draw() {
  TListBox::Draw();
  // The shift counts from the cursor position TListBox::Draw leaves, which must be set afresh on
  // each draw or the shifts would add up.
  if (Focused >= TopItem && Focused < Range) {
    SetCursor(Cursor().X + static_cast<int>(search_.size()), Cursor().Y);
  }
}

int TSortedListBox::FindPrefix(const std::string& text) {
  TSortedCollection* list = SortedList();
  if (list == nullptr) return -1;
  int index = 0;
  list->Search(GetKey(text), index);
  // The position found may lie past the last item, when all of them sort before the text.
  if (index >= Range || GetText(index, static_cast<int>(text.size())) != text) return -1;
  if (index != Focused) FocusItem(index);
  return index;
}

void TSortedListBox::HandleEvent(TEvent& event) {
  // A blank continues a search under way (names have blanks); otherwise it is the
  // list viewer's Space, which picks the focused item.
  if (event.What == evKeyDown && event.CharCode() == ' ' && !search_.empty() && GetState(sfSelected) &&
      FindPrefix(search_ + ' ') >= 0) {
    search_ += ' ';
    DrawView();
    ClearEvent(event);
    return;
  }
  // Compared before the searches below run, so a focus move made by FindPrefix does not empty the
  // text.
  const int before = Focused;
  TListBox::HandleEvent(event);
  if (Focused != before ||
      (event.What == evBroadcast && event.Command == cmReleasedFocus && event.InfoPtr == this))
    search_.clear();
  if (event.What != evKeyDown || event.CharCode() == 0 || !GetState(sfSelected)) return;
  if (event.KeyCode == kbBack) {
    if (search_.empty()) return;
    search_.pop_back();
    if (!search_.empty()) FindPrefix(search_);
    DrawView();
    ClearEvent(event);
    return;
  }
  const char ch = static_cast<char>(event.CharCode());
  if (event.CharCode() < ' ') return;
  std::string candidate = search_ + ch;
  if (FindPrefix(candidate) >= 0) {
    search_ = std::move(candidate);
    DrawView();
    ClearEvent(event);
  } else if (std::isalpha(event.CharCode())) {
    ClearEvent(event);
  }
}
