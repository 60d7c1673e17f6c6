// The pick lists of the combo boxes: sorted collections of texts (categories,
// methods, hop names) with no two equal entries, compared byte by byte.
#pragma once

#include <string>
#include <string_view>

#include "framework/collection.h"

// One entry of a pick list.
class TComboStr : public TObject {
 public:
  explicit TComboStr(std::string_view comboString) : ComboStr(comboString) {}

  std::string ComboStr;
};

class TComboList : public TSortedCollection {
 public:
  // An empty list (duplicates refused) with room for `limit` entries.
  using TSortedCollection::TSortedCollection;

  // The entry's text.
  std::string_view KeyOf(const TObject* item) const override;
  // Adds `text` as a new entry unless an equal one is there; reports whether it
  // was added.
  bool Insert(std::string_view text);
  using TSortedCollection::Insert;
  // The text of entry `item`; empty outside the list.
  virtual std::string TxtPtr(int item) const;
};
