// TEditWindow: a window holding a file editor with both scroll bars and a
// line:column indicator in its frame. Its title is the file name, "Untitled" for a
// text without one, and "Clipboard" for the window of the clipboard editor.
#pragma once

#include <string>

#include "framework/file_editor.h"
#include "framework/window.h"

class TEditWindow : public TWindow {
 public:
  // A window on `bounds` numbered `number` (wnNoNumber for none) with a
  // TFileEditor on `fileName` (empty for none) filling its inside, a vertical
  // scroll bar on the right frame line, and on the bottom one an indicator
  // (columns 2-15) and a horizontal scroll bar (from column 18). The bars also take
  // the keys the editor leaves.
  TEditWindow(const TRect& bounds, std::string fileName, int number);

  // The window's editor (a subview, deleted with the window).
  TFileEditor* Editor = nullptr;

  // The window of the clipboard hides instead of closing; any other closes as a
  // window does (after the editor's Valid).
  void Close() override;
  // "Clipboard", the file name, or "Untitled".
  std::string GetTitle(int maxSize) const override;
  // At least 24 by 6: room for the indicator and the scroll bars.
  void SizeLimits(TPoint& min, TPoint& max) const override;
};
