// TDialog: a window that holds controls and is usually run modally: Esc cancels,
// Enter presses the default button, the ending command must pass every control's
// Valid, and confirming records the history of its input lines.
#pragma once

#include <cstdint>
#include <string>

#include "framework/window.h"

// Dialog palettes (TDialog's Palette field).
inline constexpr int dpGrayDialog = 0;
inline constexpr int dpBlueDialog = 1;
inline constexpr int dpCyanDialog = 2;

class TDialog : public TWindow {
 public:
  // A dialog on `bounds` titled `title`: gray, no number, movable and closable but
  // not resizable or zoomable, not growing with its owner.
  TDialog(const TRect& bounds, std::string title);

  // A dialog set up as a plain window: numbered `number`, with window `flags`
  // (wfMove, wfGrow, wfClose, wfZoom), `growMode` and palette `palette`
  // (dpGrayDialog, dpBlueDialog, dpCyanDialog; a subclass may return any palette
  // from GetPalette instead).
  TDialog(const TRect& bounds, std::string title, int number, std::uint8_t flags, std::uint8_t growMode,
          int palette);

  // The gray, blue or cyan dialog palette (32 entries), as Palette says.
  const TPalette& GetPalette() const override;
  // After the controls had the event: Esc ends a modal dialog with cmCancel (a
  // modeless one ignores it); Enter broadcasts cmDefault, which the default button
  // answers (nothing happens without one); the commands cmOK, cmCancel, cmYes and
  // cmNo end a modal dialog with themselves.
  void HandleEvent(TEvent& event) override;
  // cmCancel always agrees. Any other command asks the controls in tab order; the
  // first that refuses becomes the current control and the answer is no.
  bool Valid(std::uint16_t command) override;
  // Runs the dialog modally; when it ends with any command but cmCancel, the input
  // lines' histories record their texts (cmRecordHistory).
  std::uint16_t Execute() override;
};
