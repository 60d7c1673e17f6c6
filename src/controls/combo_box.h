// The combo box: a small button right of an input line that drops down a sorted
// pick list (TComboList) under the line; the entry chosen replaces the line's text.
// TComboBox is the button, TComboWindow the drop-down, TComboListBox its list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/quaf_commands.h"
#include "framework/sorted_list_box.h"
#include "framework/window.h"

class TComboList;
class TInputLine;

// The list of the drop-down: the pick list's texts, searched by typing their
// beginning.
class TComboListBox : public TSortedListBox {
 public:
  using TSortedListBox::TSortedListBox;

  // Without a list nothing. A double click or Enter posts cmOK, Tab posts cmOkNext
  // (the click or key is used up); everything else is the sorted list box's
  // (arrows, paging, typing to jump).
  void HandleEvent(TEvent& event) override;
  // Focuses `item`, and the drop-down's SelText becomes its text.
  void FocusItem(int item) override;
  // The entry's text (TxtPtr of the list), cut to `maxLen`.
  std::string GetText(int item, int maxLen) override;
  // Normal, focused, selected, divider (6, 6, 7, 6, 6) of the drop-down's palette.
  const TPalette& GetPalette() const override;

 private:
  TComboList* ComboList() const;
};

// The modal drop-down window: a frame without title, number, move, resize or zoom,
// the list and its scroll bar.
class TComboWindow : public TWindow {
 public:
  // A drop-down on `bounds` over `listPtr` (none for an empty window), its first
  // entry focused.
  TComboWindow(const TRect& bounds, TComboList* listPtr);

  // The text of the entry focused last.
  std::string SelText;

  // Esc and a right click become cmCancel; cmOK, cmCancel and cmOkNext end the
  // drop-down with themselves; everything then goes on to the window.
  void HandleEvent(TEvent& event) override;
  // Frame, frame icon, scroll bar, list (19, 19, 21, 24, 25, 19, 20) of the
  // dialog's palette: the history drop-down's colours.
  const TPalette& GetPalette() const override;
};

class TComboBox : public TView {
 public:
  // The button on `bounds` (three columns right of the line) for `linePtr` and
  // `listPtr`; none when either is missing. It sees keys after the focused control
  // (post-process) and the focus broadcasts.
  static std::unique_ptr<TComboBox> Init(const TRect& bounds, TInputLine* linePtr, TComboList* listPtr);

  TInputLine* ILine;
  TComboList* List;
  // Whether ILine has the focus.
  bool ILineFocused = false;

  // Right half block, down arrow, left half block: the sides in colour 2, the
  // arrow in colour 1.
  void Draw() override;
  // History arrow, history sides (22, 23) of the dialog's palette.
  const TPalette& GetPalette() const override;
  // Follows the line's focus (cmReceivedFocus, cmReleasedFocus about ILine). With
  // entries in the list, a click on the button, or Down while the line has the
  // focus, focuses the line and runs the drop-down from one row above it down to
  // the row above the dialog's bottom frame, or to two frame rows around the
  // entries when they need less. Unless cancelled, the chosen text replaces the
  // line's (cursor at its start, nothing selected); cmOkNext then moves the focus
  // to the next control.
  void HandleEvent(TEvent& event) override;

 private:
  TComboBox(const TRect& bounds, TInputLine* linePtr, TComboList* listPtr);
  // The drop-down's place in the owner: the line's bounds grown by one on every
  // side, reaching down as far as the owner and the entries allow.
  TRect DropDownBounds() const;
  void DropDown();
};
