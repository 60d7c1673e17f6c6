// The list dialogs: every pick-from-a-list dialog of the program (recipes,
// templates, log entries, hops, tastings) is a TSortedListDialog over a
// TSortedList, with type-ahead search and optional Add, Edit and Delete buttons
// whose work the list does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/list_boxer.h"
#include "controls/sorted_list.h"
#include "framework/dialog.h"

// The option flags of a list dialog (its Behavior), combinable.
namespace listflags {
inline constexpr std::uint8_t sfAdd = 1;            // an " Add " button
inline constexpr std::uint8_t sfDelete = 2;         // a " Delete " button
inline constexpr std::uint8_t sfEdit = 4;           // an " Edit " button
inline constexpr std::uint8_t sfFullEdit = 7;       // all three
inline constexpr std::uint8_t sfSearch = 8;         // a type-ahead line above the heading
inline constexpr std::uint8_t sfPromptDelete = 16;  // Delete asks "Delete: <item>" first
inline constexpr std::uint8_t SfPromptExit = 32;    // picking an item moves to Ok instead of closing
inline constexpr std::uint8_t sfDoall = 255;
}  // namespace listflags

// Issued by the Add, Edit and Delete buttons (tldPicked, by the list box, is in
// list_boxer.h).
inline constexpr std::uint16_t tldAdd = 8193;
inline constexpr std::uint16_t tldEdit = 8194;
inline constexpr std::uint16_t tldDelete = 8195;
// The ending command of a dialog whose first item was deleted.
inline constexpr std::uint16_t cm_Cancel = 2;
// The right margin beside the list with any of Add, Edit, Delete, and without.
inline constexpr int SortIndent = 18;
inline constexpr int NoSortIndent = 5;
// The least height of a dialog with the type-ahead line (one less without it).
inline constexpr int TopIndent = 11;
// The dialog palette entry the type-ahead line is drawn in.
inline constexpr std::uint8_t SearchPaletteMap = 28;

// `text` blank-padded or cut to `width` characters.
std::string Lput(std::string_view text, int width);

// The frame and buttons of a list dialog, its picked record and its search state.
class TListDialog : public TDialog {
 public:
  // A dialog on `bounds` titled `aTitle` (at most 80 characters) with the buttons
  // `behavior` asks for, laid out for a list text `maxStringLen` wide (widths below
  // 10 count as 11). `bounds` grows to the room that needs: the width of the text
  // plus SortIndent (with buttons) or NoSortIndent, and a height of TopIndent
  // (with sfSearch) or one less. Inserts Add, Edit, Delete (those asked for), Ok
  // and the default Cancel.
  TListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior, std::uint8_t maxStringLen);

  // The option flags.
  std::uint8_t AB;
  // The picked record: (none, -1) until cmOK fills it.
  TListRec TLR;
  // The width of the list text.
  std::uint8_t Max;
  // The list shown; the dialog never frees it.
  TSortedList* List = nullptr;
  TSortedListBoxer* LB = nullptr;
  // Where the type-ahead line is: (1, 1) with sfSearch, else (0, 0); Y also shifts
  // the heading and the list down.
  std::uint16_t X;
  std::uint16_t Y;
  // What has been typed so far, at most Max characters.
  std::string SearchString;

  // A TListRec.
  std::size_t DataSize() const override;
  void GetData(void* record) override;
  // Takes the record, and focuses its Index when that lies inside the list past
  // the first item.
  void SetData(const void* record) override;
};

class TSortedListDialog : public TListDialog {
 public:
  // A list dialog over `theList` (which the caller keeps) as wide as its widest
  // item text, with the column heading `boxHeader` (none when empty) above the
  // list; the list box has the focus on item 0.
  TSortedListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior, TSortedList* theList,
                    std::string_view boxHeader);

  // The dialog, then the type-ahead line (SearchString padded to Max, in
  // SearchPaletteMap) when the dialog has one.
  void Draw() override;
  // cmOK takes the focused item into TLR (the last one when the focus lies past
  // the end; none for an empty list), cmCancel and cmQuit empty it. Space never
  // reaches the controls. A focus move in the list empties the search text.
  // Otherwise a typed character extends it (Backspace shortens it) and focuses the
  // first item not less than it (KeySearch). tldPicked posts cmOK, or with
  // SfPromptExit moves the focus to Ok; tldAdd, tldEdit and tldDelete let the list
  // add, edit and delete items (Delete asks first with sfPromptDelete; deleting
  // item 0 ends the dialog with cm_Cancel; an edited item the list no longer
  // holds StillListed leaves the list).
  void HandleEvent(TEvent& event) override;

  // Focuses the first item whose key is not less than `keyStr` (past the last when
  // there is none).
  void KeySearch(std::string_view keyStr);

 private:
  // The public constructor's work, given the widest item text of `theList`
  // (measured once: a list may hold tens of thousands of items).
  TSortedListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior, TSortedList* theList,
                    std::string_view boxHeader, std::uint8_t widest);
  // The screen cell of the top-left interior cell, where editing dialogs go.
  TPoint Corner() const;
  // The list box takes the changed list again and focuses `index`.
  void UpdateLB(int index);
  // The focused item, the focus first moved back onto the last item when it lies
  // past the end; null for an empty list.
  TObject* FocusedItem();
  bool HandleKey(const TEvent& event);
  void HandleListCommand(std::uint16_t command);
  void EditFocused();
  void DeleteFocused();
};
