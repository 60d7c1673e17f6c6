/*
 * Keeps lists of raw object pointers and, while OwnsItems is set, frees the objects through
 * FreeItem. TSortedCollection finds an item's place by binary search over KeyOf and Compare, then
 * hands it to AtInsert. TStringCollection supplies the key from a TStringItem and wraps plain
 * texts in such items. Search needs the items to be in key order, so AtInsert and AtPut on a
 * sorted collection must respect it.
 */
#include "framework/collection.h"

#include <algorithm>

TCollection::TCollection(int limit, int) {
  items_.reserve(static_cast<std::size_t>(std::max(limit, 0)));
}

TCollection::~TCollection() {
  // In a destructor virtual calls no longer reach derived classes, so FreeItem here is
  // TCollection's own. A class that overrides it must call FreeAll in its own destructor.
  if (OwnsItems) FreeAll();
}

TObject* TCollection::At(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int TCollection::IndexOf(const TObject* item) const {
  auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool TCollection::Insert(TObject* item) {
  items_.push_back(item);
  return true;
}

void TCollection::AtInsert(int index, TObject* item) {
  // An index outside the list is moved to the nearer end: -3 inserts at the front, a too large one
  // appends.
  index = std::clamp(index, 0, GetCount());
  items_.insert(items_.begin() + index, item);
}

void TCollection::AtPut(int index, TObject* item) {
  if (index >= 0 && index < GetCount()) items_[static_cast<std::size_t>(index)] = item;
}

void TCollection::AtDelete(int index) {
  if (index >= 0 && index < GetCount()) items_.erase(items_.begin() + index);
}

void TCollection::AtFree(int index) {
  // Fetched before the removal, because afterwards the index names the following item.
  TObject* item = At(index);
  AtDelete(index);
  if (OwnsItems && item != nullptr) FreeItem(item);
}

void TCollection::Delete(const TObject* item) {
  // An absent item gives index -1, which AtDelete ignores.
  AtDelete(IndexOf(item));
}

void TCollection::Free(TObject* item) {
  int index = IndexOf(item);
  if (index >= 0) AtFree(index);
}

void TCollection::DeleteAll() {
  items_.clear();
}

void TCollection::FreeAll() {
  // The list is emptied first, so a FreeItem that looks at the collection sees it
  // without the items being freed.
  std::vector<TObject*> items = std::move(items_);
  // A moved-from vector is valid but its content is unspecified; clear makes it surely empty.
  items_.clear();
  if (!OwnsItems) return;
  for (TObject* item : items) {
    if (item != nullptr) FreeItem(item);
  }
}

void TCollection::Pack() {
  // remove shifts the kept pointers forward in their order, and erase cuts off the leftover tail.
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
}

void TCollection::FreeItem(TObject* item) {
  delete item;
}

// --- TSortedCollection.

TSortedCollection::TSortedCollection(int limit, int delta) : TCollection(limit, delta) {}

int TSortedCollection::Compare(std::string_view key1, std::string_view key2) const {
  int order = key1.compare(key2);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool TSortedCollection::Search(std::string_view key, int& index) const {
  int low = 0;
  int high = GetCount();
  // Keys before low are less than key, and those from high on are not. Searching "d" in "a", "c",
  // "e": middle 1 sets low to 2, middle 2 sets high to 2, so index is 2 and the result false. A
  // null entry counts as not less.
  while (low < high) {
    int middle = low + (high - low) / 2;
    const TObject* item = At(middle);
    if (item != nullptr && Compare(KeyOf(item), key) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  index = low;
  return low < GetCount() && At(low) != nullptr && Compare(KeyOf(At(low)), key) == 0;
}

bool TSortedCollection::Insert(TObject* item) {
  if (item == nullptr) return false;
  int index = 0;
  // Search sets index even when it finds nothing, and that is where the new item goes.
  if (Search(KeyOf(item), index) && !Duplicates) return false;
  AtInsert(index, item);
  return true;
}

// --- TStringCollection.

std::string_view TStringCollection::KeyOf(const TObject* item) const {
  const auto* text = dynamic_cast<const TStringItem*>(item);
  return text != nullptr ? std::string_view(text->Text) : std::string_view();
}

bool TStringCollection::Insert(std::string_view text) {
  auto* item = new TStringItem(std::string(text));
  // The pointer argument selects the inherited Insert, not this one. A refused item still belongs
  // to the caller, so it is deleted here.
  if (Insert(item)) return true;
  delete item;
  return false;
}

std::string_view TStringCollection::TextAt(int index) const {
  const TObject* item = At(index);
  // The view points into the item's own text and is valid only while that item lives and its text
  // stays unchanged.
  return item != nullptr ? KeyOf(item) : std::string_view();
}
