// The lists behind the program's list dialogs (recipes, templates, log entries,
// hops, tastings): a sorted collection that also says how an item is shown and how
// items are added, edited and deleted, and TListRec, the item a list dialog picked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/terminal/event.h"

// What a list dialog picked: the item and its position, or (none, -1).
struct TListRec {
  TObject* Item = nullptr;
  std::int32_t Index = -1;
};

// A descendant gives the sort key and its order (KeyOf, Compare), the text shown
// for an item (GetItemText) and, as it needs them, the three editing hooks. Whether
// equal keys may coexist is the collection's Duplicates setting.
class TSortedList : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;

  // A new item made by the user, with its editing dialog placed relative to
  // `corner` (the screen cell of the list dialog's top-left interior cell); none
  // when nothing was made. The default makes none.
  virtual std::unique_ptr<TObject> CreateItem(TPoint corner);
  // Lets the user change `item` (in the list). The default does nothing.
  virtual void editItem(TPoint corner, TObject* item);
  // Whether `item`, just edited, still stands for something: one that does not
  // (what it showed has gone meanwhile) is taken out of the list and freed instead
  // of being put back in its place. The default keeps every item.
  virtual bool StillListed(const TObject* item) const;
  // Called before `item` leaves the list for good. The default does nothing.
  virtual void DeleteItem(TObject* item);
  // The text shown for `item`, at most `maxLen` characters.
  virtual std::string GetItemText(const TObject* item, std::uint16_t maxLen) const = 0;
  // The length of GetItemText(item, 255), which sizes the list dialog. The default
  // makes the text; a list that holds its items' texts measures them without a copy
  // (the dialog measures every item of a list of tens of thousands).
  virtual std::size_t ItemTextLength(const TObject* item) const;

  // CreateItem, and the item made put in its place. Returns the item now in the
  // list under its key: the new one, or, when the list refused it as a duplicate,
  // the equal one already there (the new one is then freed). None when CreateItem
  // made none.
  TObject* AtAddNewItem(TPoint corner);
  // Puts `item` back in its sorted place after a change of its key. Returns the
  // item now in the list under that key: `item`, or, when the list refused it as a
  // duplicate, the equal one already there (`item` is then freed).
  TObject* Resort(TObject* item);

 private:
  // Inserts `item`; when refused, frees it (FreeItem) and returns the equal item
  // already there.
  TObject* InsertOrEqual(TObject* item);
};
