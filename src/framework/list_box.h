// TListBox: a list viewer over a collection: one line per item, the text of
// TStringItem items unless a subclass says otherwise. The box never owns or frees
// its collection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/list_viewer.h"
#include "framework/unaligned.h"

class TCollection;

// The transfer record of a list box: the collection shown and the focused item.
struct TListBoxRec {
  Unaligned<TCollection*> Items;
  Unaligned<std::uint16_t> Selection;
};

class TListBox : public TListViewer {
 public:
  // An empty list box on `bounds` with `numCols` columns and an optional vertical
  // scroll bar.
  TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

  // Shows `list` (null for none): the range is recounted, item 0 focused, and the
  // box redrawn. The previous list is let go, never freed.
  virtual void NewList(TCollection* list);
  TCollection* List() const { return list_; }

  // The text of a TStringItem item, cut to `maxLen`; empty for other items.
  std::string GetText(int item, int maxLen) override;
  // A TListBoxRec.
  std::size_t DataSize() const override;
  void GetData(void* record) override;
  // Takes the record's collection (NewList) and focuses its Selection.
  void SetData(const void* record) override;

 private:
  TCollection* list_ = nullptr;
};
