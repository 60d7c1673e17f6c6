/*
 * Assembles a window around a file editor. The indicator and scroll bars are made first because
 * the editor takes pointers to them, and from then on it updates them and shows or hides them.
 */
#include "framework/edit_window.h"

#include "framework/indicator.h"
#include "framework/scroll_bar.h"

TEditWindow::TEditWindow(const TRect& bounds, std::string fileName, int number)
    : TWindow(bounds, std::string(), number) {
  Options |= ofTileable;
  TPoint size = Size();
  // The bottom frame line holds the indicator, then the horizontal bar.
  auto* indicator = Insert(std::make_unique<TIndicator>(TRect(2, size.Y - 1, 16, size.Y)));
  // The indicator and bars start hidden; TEditor::SetState shows them once the editor becomes
  // active.
  indicator->Hide();
  auto* hScrollBar = Insert(std::make_unique<TScrollBar>(TRect(18, size.Y - 1, size.X - 2, size.Y)));
  hScrollBar->Options |= ofPostProcess;
  hScrollBar->Hide();
  TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
  vScrollBar->Hide();
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  Editor =
      Insert(std::make_unique<TFileEditor>(inside, hScrollBar, vScrollBar, indicator, std::move(fileName)));
}

void TEditWindow::Close() {
  if (Editor->IsClipboard()) {
    // Hiding keeps the clipboard editor and its text available to the other editors.
    Hide();
  } else {
    TWindow::Close();
  }
}

std::string TEditWindow::GetTitle(int) const {
  if (Editor->IsClipboard()) return "Clipboard";
  return Editor->FileName.empty() ? "Untitled" : Editor->FileName;
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) const {
  TWindow::SizeLimits(min, max);
  // Only the minimum is replaced; the maximum stays as TWindow set it.
  min = {24, 6};
}
