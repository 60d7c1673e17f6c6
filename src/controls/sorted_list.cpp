/*
 * Supplies the do-nothing hooks of an editable sorted list and funnels both new and re-keyed items
 * through InsertOrEqual, which settles duplicates.
 */
#include "controls/sorted_list.h"

std::unique_ptr<TObject> TSortedList::CreateItem(TPoint) {
  return nullptr;
}

void TSortedList::editItem(TPoint, TObject*) {}

bool TSortedList::StillListed(const TObject*) const {
  return true;
}

std::size_t TSortedList::ItemTextLength(const TObject* item) const {
  return GetItemText(item, 255).size();
}

void TSortedList::DeleteItem(TObject*) {}

TObject* TSortedList::InsertOrEqual(TObject* item) {
  if (Insert(item)) return item;
  int index = 0;
  // The search must come before FreeItem, since the key is taken from the item about to be freed.
  Search(KeyOf(item), index);
  FreeItem(item);
  return At(index);
}

TObject* TSortedList::AtAddNewItem(TPoint corner) {
  std::unique_ptr<TObject> item = CreateItem(corner);
  if (item == nullptr) return nullptr;
  return InsertOrEqual(item.release());
}

TObject* TSortedList::Resort(TObject* item) {
  Delete(item);
  return InsertOrEqual(item);
}
