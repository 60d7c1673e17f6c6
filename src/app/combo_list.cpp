/*
 * Keys, adds and reads the entries of a pick list, each a TComboStr around one text.
 */
#include "app/combo_list.h"

#include <memory>

std::string_view TComboList::KeyOf(const TObject* item) const {
  const auto* entry = dynamic_cast<const TComboStr*>(item);
  return entry != nullptr ? std::string_view(entry->ComboStr) : std::string_view();
}

bool TComboList::Insert(std::string_view text) {
  auto entry = std::make_unique<TComboStr>(text);
  if (!TSortedCollection::Insert(entry.get())) return false;
  // The collection holds the entry from here on; when it refuses one, `entry` still owns it and
  // frees it.
  entry.release();
  return true;
}

std::string TComboList::TxtPtr(int item) const {
  const auto* entry = dynamic_cast<const TComboStr*>(At(item));
  return entry != nullptr ? entry->ComboStr : std::string();
}
