/*
 * Drops a pick list down under an input line and puts the chosen text into that line. TComboBox
 * runs a TComboWindow modally; the list box inside copies the focused entry's text into the
 * window's SelText and posts cmOK or cmOkNext, on which the window ends the modal run. DropDown
 * then reads SelText, so the window has to outlive ExecView. The line and the list are borrowed
 * and must outlive the button.
 */
#include "controls/combo_box.h"

#include <algorithm>

#include "app/combo_list.h"
#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/input_line.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

namespace {

TEvent CommandEvent(std::uint16_t command, void* info) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  event.InfoPtr = info;
  return event;
}

}  // namespace

// --- TComboListBox.

TComboList* TComboListBox::ComboList() const {
  return dynamic_cast<TComboList*>(List());
}

void TComboListBox::HandleEvent(TEvent& event) {
  if (ComboList() == nullptr) return;
  const bool picked =
      (event.What == evMouseDown && event.Double) || (event.What == evKeyDown && event.KeyCode == kbEnter);
  if (picked || (event.What == evKeyDown && event.KeyCode == kbTab)) {
    // Posting leaves the closing to TComboWindow, which receives the command as a later event.
    PutEvent(CommandEvent(picked ? cmOK : cmOkNext, this));
    ClearEvent(event);
    return;
  }
  TSortedListBox::HandleEvent(event);
}

void TComboListBox::FocusItem(int item) {
  TSortedListBox::FocusItem(item);
  auto* window = dynamic_cast<TComboWindow*>(Owner());
  if (window != nullptr && ComboList() != nullptr) window->SelText = ComboList()->TxtPtr(item);
}

std::string TComboListBox::GetText(int item, int maxLen) {
  if (ComboList() == nullptr) return {};
  // A negative maxLen counts as 0; converted to size_t as it stands it would become a huge length
  // and nothing would be cut.
  return ComboList()->TxtPtr(item).substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

const TPalette& TComboListBox::GetPalette() const {
  return kHistoryViewerPalette;
}

// --- TComboWindow.

TComboWindow::TComboWindow(const TRect& bounds, TComboList* listPtr)
    : TWindow(bounds, std::string(), wnNoNumber) {
  Flags = wfClose;
  if (listPtr == nullptr) return;
  TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
  TRect interior = GetExtent();
  interior.Grow(-1, -1);
  // The box goes into the window before it gets its list, because FocusItem finds SelText through
  // Owner(): otherwise the text of the first entry would be missed when the user accepts at once.
  auto* list = Insert(std::make_unique<TComboListBox>(interior, 1, bar));
  list->NewList(listPtr);
}

void TComboWindow::HandleEvent(TEvent& event) {
  if ((event.What == evKeyDown && event.KeyCode == kbEsc) ||
      (event.What == evMouseDown && (event.Buttons & mbRightButton))) {
    event = CommandEvent(cmCancel, nullptr);
  }
  if (event.What == evCommand &&
      (event.Command == cmOK || event.Command == cmCancel || event.Command == cmOkNext)) {
    EndModal(event.Command);
  }
  TWindow::HandleEvent(event);
}

const TPalette& TComboWindow::GetPalette() const {
  return kHistoryWindowPalette;
}

// --- TComboBox.

std::unique_ptr<TComboBox> TComboBox::Init(const TRect& bounds, TInputLine* linePtr, TComboList* listPtr) {
  // The constructor is private and the other methods use both pointers unchecked, so this test
  // keeps them from being null.
  if (linePtr == nullptr || listPtr == nullptr) return nullptr;
  return std::unique_ptr<TComboBox>(new TComboBox(bounds, linePtr, listPtr));
}

TComboBox::TComboBox(const TRect& bounds, TInputLine* linePtr, TComboList* listPtr)
    : TView(bounds), ILine(linePtr), List(listPtr) {
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

void TComboBox::Draw() {
  TDrawBuffer buffer;
  buffer.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, Size().X, Size().Y, buffer);
}

const TPalette& TComboBox::GetPalette() const {
  return kHistoryPalette;
}

TRect TComboBox::DropDownBounds() const {
  TRect bounds = ILine->GetBounds();
  bounds.Grow(1, 1);
  bounds.B.Y = Owner()->GetExtent().B.Y - 1;
  const int entries = List->GetCount();
  // From row 4 to row 19 there are 15 rows; 3 entries shrink the drop-down to end at row 9, which
  // is 3 rows of entries and 2 of frame. With 13 or more entries it keeps the 15 rows.
  if (bounds.B.Y - bounds.A.Y > entries + 1) bounds.B.Y = bounds.A.Y + entries + 2;
  return bounds;
}

void TComboBox::DropDown() {
  if (!ILine->GetState(sfFocused) && !ILine->Focus()) return;
  // The line's bounds are relative to its own owner but are used here in the button's owner, so
  // both must sit in the same group.
  auto window = std::make_unique<TComboWindow>(DropDownBounds(), List);
  const std::uint16_t command = Owner()->ExecView(window.get());
  if (command != cmCancel) {
    ILine->SetText(window->SelText);
    // Without this the new text would stay selected and the next character typed would replace it.
    ILine->SelectAll(false);
  }
  if (command == cmOkNext) Owner()->FocusNext(false);
}

void TComboBox::HandleEvent(TEvent& event) {
  if (event.What == evBroadcast && event.InfoPtr == ILine &&
      (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
    ILineFocused = event.Command == cmReceivedFocus;
    ClearEvent(event);
    return;
  }
  const bool opens =
      event.What == evMouseDown || (event.What == evKeyDown && event.KeyCode == kbDown && ILineFocused);
  // DropDown uses Owner() unchecked, hence the test. With an empty list the event is not used up
  // and goes on to TView.
  if (opens && List->GetCount() > 0 && Owner() != nullptr) {
    DropDown();
    ClearEvent(event);
    return;
  }
  TView::HandleEvent(event);
}
