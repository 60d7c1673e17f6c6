// TListViewer: the base of every list view: a range of items shown in one or more
// columns, one of them focused, scrolled with the keys, the mouse and its scroll
// bars. What an item shows comes from GetText; list boxes (list_box.h) take it
// from a collection.
#pragma once

#include <string>

#include "framework/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  // A viewer on `bounds` with `numCols` columns (at least 1) and optional scroll
  // bars (not owned: they are the owner's views). Empty: Range 0, item 0 focused.
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  TScrollBar* HScrollBar;
  TScrollBar* VScrollBar;
  int NumCols;
  // The first item shown (top left).
  int TopItem = 0;
  // The focused item; may be Range (one past the last), which shows no item.
  int Focused = 0;
  // The number of items.
  int Range = 0;

  // The text of item `item`, at most `maxLen` characters. The default is empty.
  virtual std::string GetText(int item, int maxLen);
  // Focuses `item` as it is (no clamping: Range itself is allowed) and scrolls it
  // into view; the vertical scroll bar follows (and clamps its own value). Every
  // focus change of the viewer goes through here.
  virtual void FocusItem(int item);
  // Whether `item` is marked selected. The default: the focused item.
  virtual bool IsSelected(int item);
  // Tells the owner that `item` was picked: the cmListItemSelected broadcast with
  // the viewer as information.
  virtual void SelectItem(int item);
  // Takes a new number of items; a focus beyond the new end moves to the last item.
  void SetRange(int range);
  // FocusItem of `item` brought into 0..Range-1 (nothing when the list is empty).
  void FocusItemNum(int item);

  // The items column by column, each column one wider than its share of the width
  // with a divider (colour 5) in its last cell; the focused item in colour 3 while
  // the viewer is selected in an active window, marked items in colour 4, others in
  // colour 1 (2 when not active). An empty list shows "<empty>".
  void Draw() override;
  // Active, inactive, focused, selected, divider (26, 26, 27, 28, 29).
  const TPalette& GetPalette() const override;
  // Arrows, PgUp, PgDn, Home, End (of the page), Ctrl-PgUp, Ctrl-PgDn move the focus;
  // Space picks the focused item (SelectItem). A click focuses the item under the
  // mouse (dragging beyond the edges scrolls), a double click also picks it. Enter
  // is left to the owner. Follows its scroll bars.
  void HandleEvent(TEvent& event) override;
  // The scroll bars show while the viewer is visible in an active window.
  void SetState(std::uint16_t flags, bool enable) override;
  // Keeps the scroll bars' steps at a page and an item.
  void ChangeBounds(const TRect& bounds) override;

 private:
  int ColumnWidth() const;
  // The item under local point `where`.
  int ItemAt(TPoint where) const;
  void TrackMouse(TEvent& event);
  // Sets `target` to the item a key moves the focus to; false for keys the viewer
  // does not take.
  bool KeyTarget(std::uint16_t keyCode, int& target) const;
  // A page and an item on the vertical bar (a column on the horizontal one).
  void UpdateScrollSteps();

  // Set while FocusItem moves the vertical scroll bar, whose change broadcast must
  // not move the focus back to the bar's (clamped) value.
  bool movingScrollBar_ = false;
};
