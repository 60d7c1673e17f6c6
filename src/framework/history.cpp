/*
 * Runs the drop-down list of earlier texts for an input line. THistory::HandleEvent builds a
 * window over the line and runs it modally through ExecView. The viewer inside ends that run with
 * cmOK or cmCancel, and on cmOK the focused entry is copied into the line. The same handler stores
 * the line's text when cmRecordHistory is broadcast, so both directions share one list number.
 */
#include "framework/history.h"

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/history_list.h"
#include "framework/input_line.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

// --- THistoryViewer.

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               std::uint8_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId) {
  // The range is counted once here, so a window shows the list as it stood when it was built.
  SetRange(HistoryCount(historyId));
}

std::string THistoryViewer::GetText(int item, int maxLen) {
  return std::string(HistoryStr(HistoryId, item).substr(0, static_cast<std::size_t>(std::max(maxLen, 0))));
}

void THistoryViewer::SelectItem(int) {
  // The item number can be ignored because GetSelection reads the viewer's Focused entry after the
  // modal run.
  EndModal(cmOK);
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown && (event.KeyCode == kbEnter || event.KeyCode == kbEsc)) {
    EndModal(event.KeyCode == kbEnter ? cmOK : cmCancel);
    ClearEvent(event);
  } else if (event.What == evCommand && event.Command == cmCancel) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

const TPalette& THistoryViewer::GetPalette() const {
  return kHistoryViewerPalette;
}

// --- THistoryWindow.

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint8_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber) {
  // Assigning instead of adding drops the other window flags, leaving only the close icon.
  Flags = wfClose;
  TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
  TRect interior = GetExtent();
  interior.Grow(-1, -1);
  Viewer = Insert(std::make_unique<THistoryViewer>(interior, nullptr, bar, historyId));
}

std::string THistoryWindow::GetSelection() const {
  return Viewer->GetText(Viewer->Focused, 255);
}

const TPalette& THistoryWindow::GetPalette() const {
  return kHistoryWindowPalette;
}

// --- THistory.

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint8_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId) {
  // Post-processing lets the button see Down after the focused line, whose EditKey leaves that key
  // alone.
  Options |= ofPostProcess;
  EventMask |= evBroadcast;
}

void THistory::Draw() {
  TDrawBuffer buffer;
  buffer.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, Size().X, Size().Y, buffer);
}

const TPalette& THistory::GetPalette() const {
  return kHistoryPalette;
}

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
  auto window = std::make_unique<THistoryWindow>(bounds, HistoryId);
  window->HelpCtx = Link->HelpCtx;
  return window;
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (Link == nullptr || Owner() == nullptr) return;
  bool opens = event.What == evMouseDown ||
               (event.What == evKeyDown && event.KeyCode == kbDown && Link->GetState(sfFocused));
  if (opens) {
    // Cleared before the focus attempt, so the click or key is used up even when the line cannot
    // take the focus.
    ClearEvent(event);
    if (!Link->Focus()) return;
    // Below the line, as wide as it plus the frame, within the owner.
    TRect bounds = Link->GetBounds();
    bounds.A.X -= 1;
    bounds.B.X += 1;
    bounds.A.Y -= 1;
    bounds.B.Y += 7;
    bounds.Intersect(Owner()->GetExtent());
    // Shortened after clipping, which keeps the owner's last row free. A line at rows 5 to 6 gives
    // 4 to 13, then 4 to 12; in an owner 10 rows high it gives 4 to 9.
    bounds.B.Y -= 1;
    std::unique_ptr<THistoryWindow> window = InitHistoryWindow(bounds);
    // With an empty list Focused is not below Range, so Enter leaves the line's text as it is.
    if (Owner()->ExecView(window.get()) == cmOK && window->Viewer->Focused < window->Viewer->Range) {
      Link->SetText(window->GetSelection());
    }
  } else if (event.What == evBroadcast && event.Command == cmRecordHistory) {
    // The broadcast is not cleared, so other history buttons can record their lines too.
    HistoryAdd(HistoryId, Link->Text());
  }
}
