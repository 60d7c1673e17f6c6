// The message window: a one-line notice in a small frame in the middle of the
// desktop, shown while a long operation (reorganising, exporting, importing,
// building the recipe list) runs without reading events, and removed when it ends.
#pragma once

#include <string>
#include <string_view>

#include "framework/window.h"

class TMsgWindow : public TWindow {
 public:
  // A window for `strText` in the middle of `inGroup`'s extent: the text's length
  // plus 2 columns wide (cut at its start with "..." in front when it would be wider
  // than the group) and 3 rows high, with no title and no number. Its options are
  // exactly ofFramed and ofCentered, so it is centred when inserted and can be
  // neither selected nor focused.
  TMsgWindow(const TGroup& inGroup, std::string_view strText);
  // A message window being freed is no longer the one on show.
  ~TMsgWindow() override;

  // The frame, then the text at column 1 of row 1 in the window's colour 2 (the
  // active frame's).
  void Draw() override;

  // The text shown.
  std::string MessageText;
};

// The message window on show; null when none is.
extern TMsgWindow* MessageWindow;

// Shows `strText` in a message window inserted into `inGroup` (in practice the
// desktop), which draws it at once. A message already on show is removed first.
void ShowMessage(TGroup& inGroup, std::string_view strText);

// Takes the message window off the screen at once and frees it; MessageWindow
// becomes null. Does nothing when no message is on show.
void RemoveMessage();
