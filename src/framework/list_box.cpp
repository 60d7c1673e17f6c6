/*
 * Feeds a borrowed collection to the list viewer: NewList sets the range and focus, GetText
 * supplies the lines, and GetData and SetData exchange the collection pointer and the focus as one
 * record.
 */
#include "framework/list_box.h"

#include <cstring>

#include "framework/collection.h"

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
  SetRange(0);
}

void TListBox::NewList(TCollection* list) {
  list_ = list;
  SetRange(list_ != nullptr ? list_->GetCount() : 0);
  TopItem = 0;
  if (Range > 0) FocusItem(0);
  DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
  const auto* text = list_ != nullptr ? dynamic_cast<const TStringItem*>(list_->At(item)) : nullptr;
  if (text == nullptr) return {};
  // A negative maxLen becomes 0 first, as the cast would turn it into a huge length.
  return text->Text.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

std::size_t TListBox::DataSize() const {
  return sizeof(TListBoxRec);
}

void TListBox::GetData(void* record) {
  TListBoxRec data;
  data.Items = list_;
  data.Selection = static_cast<std::uint16_t>(Focused);
  std::memcpy(record, &data, sizeof data);
}

void TListBox::SetData(const void* record) {
  TListBoxRec data;
  std::memcpy(&data, record, sizeof data);
  NewList(data.Items);
  // NewList has already focused item 0, so a Selection of 5 for 3 items leaves the focus there.
  if (data.Selection < Range) FocusItem(data.Selection);
  DrawView();
}
