/*
 * Turns a pick in a list box into a posted tldPicked command and supplies item texts from a
 * TSortedList. Enter and SelectItem share PostPicked, so a dialog has one command to handle for
 * both.
 */
#include "controls/list_boxer.h"

#include <algorithm>

#include "controls/sorted_list.h"
#include "framework/terminal/keys.h"

namespace {

void PostPicked(TView& box) {
  TEvent event;
  event.What = evCommand;
  event.Command = tldPicked;
  event.InfoPtr = &box;
  box.PutEvent(event);
}

}  // namespace

void TListBoxer::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && event.KeyCode == kbEnter) {
    PostPicked(*this);
    ClearEvent(event);
    return;
  }
  TListBox::HandleEvent(event);
}

void TListBoxer::SelectItem(int) {
  PostPicked(*this);
}

TSortedList* TSortedListBoxer::SortedList() const {
  return dynamic_cast<TSortedList*>(List());
}

std::string TSortedListBoxer::GetText(int item, int maxLen) {
  const TSortedList* list = SortedList();
  if (list == nullptr || list->At(item) == nullptr) return {};
  // GetItemText takes a 16-bit width, so maxLen is clamped before the cast: -1 becomes 0, and
  // 70000 becomes 65535 instead of wrapping to 4464.
  const auto width = static_cast<std::uint16_t>(std::clamp(maxLen, 0, 0xFFFF));
  return list->GetItemText(list->At(item), width).substr(0, width);
}
