/*
 * Runs a pick list with type-ahead search and optional editing. TListDialog lays out the frame and
 * buttons and holds the record TLR; TSortedListDialog adds the list box and handles the events.
 * HandleEvent first fills or empties TLR, then lets TDialog act, then tells a focus move from a
 * typed key or a list command. The list itself adds, edits and deletes, and UpdateLB then hands it
 * to the box again. A search can leave the focus past the last item, so code that fetches the
 * focused item clamps the index first.
 */
#include "controls/list_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/button.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

namespace {

constexpr std::size_t kMaxTitle = 80;

bool HasButtons(std::uint8_t behavior) {
  return (behavior & listflags::sfFullEdit) != 0;
}

// The width the frame and buttons are laid out for: below 10 it counts as 11.
std::uint8_t LayoutWidth(std::uint8_t maxStringLen) {
  return maxStringLen < 10 ? 11 : maxStringLen;
}

// `bounds` grown to the room a list `width` wide and the buttons need.
TRect& Enlarged(TRect& bounds, std::uint8_t behavior, std::uint8_t width) {
  const int margin = HasButtons(behavior) ? SortIndent : NoSortIndent;
  // A text 30 wide needs 48 columns with buttons and 35 without. The caller's own rectangle is
  // changed, and the same reference goes on to the TDialog constructor.
  if (bounds.B.X - bounds.A.X < width + margin) bounds.B.X = bounds.A.X + width + margin;
  const int height = (behavior & listflags::sfSearch) ? TopIndent : TopIndent - 1;
  if (bounds.B.Y - bounds.A.Y < height) bounds.B.Y = bounds.A.Y + height;
  return bounds;
}

// The widest item text of `list`.
std::uint8_t WidestText(const TSortedList* list) {
  std::size_t widest = 0;
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    widest = std::max(widest, list->ItemTextLength(list->At(i)));
  }
  // Widths are kept in eight bits, so a text of 300 characters counts as 255 instead of wrapping
  // to 44.
  return static_cast<std::uint8_t>(std::min<std::size_t>(widest, 255));
}

std::string_view Cut(std::string_view text, std::size_t length) {
  return text.substr(0, std::min(text.size(), length));
}

}  // namespace

std::string Lput(std::string_view text, int width) {
  std::string padded(Cut(text, static_cast<std::size_t>(std::max(width, 0))));
  padded.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return padded;
}

// --- TListDialog.

TListDialog::TListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior,
                         std::uint8_t maxStringLen)
    : TDialog(Enlarged(bounds, behavior, LayoutWidth(maxStringLen)), std::string(Cut(aTitle, kMaxTitle))),
      AB(static_cast<std::uint8_t>(behavior & ~listflags::sfSearch)),
      Max(LayoutWidth(maxStringLen)),
      X((behavior & listflags::sfSearch) ? 1 : 0),
      Y(X) {
  // The list box ends at column Max + 1 and the scroll bar takes Max + 2, which leaves two free
  // columns before the buttons.
  const int left = Max + 5;
  if (behavior & listflags::sfAdd) {
    Insert(std::make_unique<TButton>(TRect(left, 2, Max + 13, 4), " Add ", tldAdd, bfNormal));
  }
  if (behavior & listflags::sfEdit) {
    Insert(std::make_unique<TButton>(TRect(left, 4, Max + 14, 6), " Edit ", tldEdit, bfNormal));
  }
  if (behavior & listflags::sfDelete) {
    Insert(std::make_unique<TButton>(TRect(left, 6, Max + 16, 8), " Delete ", tldDelete, bfNormal));
  }
  const int height = Size().Y;
  Insert(std::make_unique<TButton>(TRect(1, height - 3, 6, height - 1), "Ok", cmOK, bfNormal));
  Insert(std::make_unique<TButton>(TRect(6, height - 3, 15, height - 1), "Cancel", cmCancel, bfDefault));
}

std::size_t TListDialog::DataSize() const {
  return sizeof(TListRec);
}

void TListDialog::GetData(void* record) {
  std::memcpy(record, &TLR, sizeof TLR);
}

void TListDialog::SetData(const void* record) {
  std::memcpy(&TLR, record, sizeof TLR);
  // LB is null in a plain TListDialog, and index 0 needs no move because the box starts there.
  if (LB != nullptr && TLR.Index > 0 && TLR.Index < LB->Range) LB->FocusItem(TLR.Index);
}

// --- TSortedListDialog.

TSortedListDialog::TSortedListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior,
                                     TSortedList* theList, std::string_view boxHeader)
    : TSortedListDialog(bounds, aTitle, behavior, theList, boxHeader, WidestText(theList)) {}

TSortedListDialog::TSortedListDialog(TRect& bounds, std::string_view aTitle, std::uint8_t behavior,
                                     TSortedList* theList, std::string_view boxHeader, std::uint8_t widest)
    : TListDialog(bounds, aTitle, behavior, widest) {
  List = theList;
  // The base class raised a width below 10 to 11 to place the frame and buttons. Max now returns
  // to the measured width, which sizes the list box and limits the search text.
  Max = widest;
  const int height = Size().Y;
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(Max + 2, Y + 2, Max + 3, height - 4)));
  LB = Insert(std::make_unique<TSortedListBoxer>(TRect(1, Y + 2, Max + 2, height - 4), 1, bar));
  LB->NewList(List);
  const std::string_view header = Cut(boxHeader, kMaxTitle);
  if (!header.empty()) {
    const int right = static_cast<int>(header.size()) + 2;
    Insert(std::make_unique<TLabel>(TRect(1, Y + 1, right, Y + 2), header, LB));
  }
  SearchString.clear();
  AB |= behavior;
}

void TSortedListDialog::Draw() {
  TDialog::Draw();
  // The padding overwrites characters that Backspace has removed. Typing searches the list without
  // this line too; X only decides whether the text is shown.
  if (X > 0) WriteStr(X, Y, Lput(SearchString, Max), SearchPaletteMap);
}

TPoint TSortedListDialog::Corner() const {
  return MakeGlobal(TPoint{1, 1});
}

void TSortedListDialog::UpdateLB(int index) {
  // NewList comes first because it gives the box the new item count, within which the focus is
  // then set.
  LB->NewList(List);
  LB->FocusItem(index);
  DrawView();
}

void TSortedListDialog::KeySearch(std::string_view keyStr) {
  int index = 0;
  // Only the position matters, not whether a match was found. With the keys Amber, Porter and
  // Stout, "P" gives 1 and "Z" gives 3, one past the end, which FocusedItem and cmOK bring back to
  // 2.
  if (List != nullptr) List->Search(keyStr, index);
  LB->FocusItem(index);
  DrawView();
}

TObject* TSortedListDialog::FocusedItem() {
  if (List == nullptr || List->GetCount() == 0) return nullptr;
  if (LB->Focused >= List->GetCount()) LB->FocusItem(List->GetCount() - 1);
  return List->At(LB->Focused);
}

bool TSortedListDialog::HandleKey(const TEvent& event) {
  if (event.What != evKeyDown || event.CharCode() == 0) return false;
  if (event.KeyCode == kbBack) {
    if (!SearchString.empty()) SearchString.pop_back();
  } else if (event.CharCode() > 31 && event.ScanCode() != 0 && SearchString.size() < Max) {
    SearchString += static_cast<char>(event.CharCode());
  }
  // The search runs even when the text did not change, for instance because it is already Max
  // long, and the key still counts as handled.
  KeySearch(SearchString);
  return true;
}

void TSortedListDialog::EditFocused() {
  TObject* item = FocusedItem();
  if (item == nullptr) return;
  List->editItem(Corner(), item);
  if (!List->StillListed(item)) {
    const int position = LB->Focused;
    List->Free(item);
    // When the last of 5 items leaves, position 4 is cut to 3; when the only item leaves, the
    // count gives -1, which is raised to 0.
    UpdateLB(std::max(0, std::min(position, List->GetCount() - 1)));
    return;
  }
  // Editing may have changed what the item sorts by, so its index is looked up only after Resort.
  UpdateLB(List->IndexOf(List->Resort(item)));
}

void TSortedListDialog::DeleteFocused() {
  TObject* item = FocusedItem();
  if (item == nullptr) return;
  if ((AB & listflags::sfPromptDelete) && MessageBox("Delete: " + List->GetItemText(item, Max),
                                                     mfConfirmation | mfYesButton | mfNoButton) != cmYes) {
    return;
  }
  const int position = LB->Focused;
  List->DeleteItem(item);
  List->Free(item);
  if (position == 0) {
    EndModal(cm_Cancel);
    return;
  }
  // The position is at least 1 here, so an item is left and the result cannot be negative.
  UpdateLB(std::min(position, List->GetCount() - 1));
}

void TSortedListDialog::HandleListCommand(std::uint16_t command) {
  switch (command) {
    case tldPicked:
      if (AB & listflags::SfPromptExit) {
        // The first move lands on Cancel and the second on Ok, the two buttons inserted just
        // before the scroll bar and the list box.
        SelectNext(true);
        SelectNext(true);
      } else {
        TEvent ok;
        ok.What = evCommand;
        ok.Command = cmOK;
        PutEvent(ok);
      }
      break;
    case tldAdd:
      if (TObject* item = List != nullptr ? List->AtAddNewItem(Corner()) : nullptr) {
        UpdateLB(List->IndexOf(item));
      }
      break;
    case tldEdit:
      EditFocused();
      break;
    case tldDelete:
      DeleteFocused();
      break;
    default:
      break;
  }
}

void TSortedListDialog::HandleEvent(TEvent& event) {
  // TLR has to be set before TDialog sees the command, because TDialog ends the modal run on it
  // and the caller then reads the record.
  if (event.What == evCommand && event.Command == cmOK) {
    if (List != nullptr && List->GetCount() > 0) {
      TLR.Index = std::min(LB->Focused, List->GetCount() - 1);
      TLR.Item = List->At(TLR.Index);
    } else {
      TLR = TListRec();
    }
  } else if (event.What == evCommand && (event.Command == cmCancel || event.Command == cmQuit)) {
    TLR = TListRec();
  }

  const int focusBefore = LB->Focused;
  const bool space = event.What == evKeyDown && event.CharCode() == ' ';
  // A list box takes Space as a pick, so it is held back here and reaches the search text through
  // HandleKey like other characters.
  if (!space) TDialog::HandleEvent(event);
  // This catches only focus moves made by the controls. The search moves the focus further down,
  // after this test, so typing does not erase its own text.
  if (LB->Focused != focusBefore) {
    SearchString.clear();
    if (X > 0) DrawView();
    return;
  }
  if (HandleKey(event)) {
    ClearEvent(event);
  } else if (event.What == evCommand && (event.Command == tldPicked || event.Command == tldAdd ||
                                         event.Command == tldEdit || event.Command == tldDelete)) {
    HandleListCommand(event.Command);
    ClearEvent(event);
  }
}
