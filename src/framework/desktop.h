// TDesktop: the group of windows between the menu bar and the status line, with the
// background behind them, and the window cycling commands.
#pragma once

#include "framework/background.h"
#include "framework/group.h"

class TDesktop : public TGroup {
 public:
  // A desktop on `bounds` with a TBackground covering it; it grows with the program.
  explicit TDesktop(const TRect& bounds);

  // cmNext brings the backmost window to the front (through Focus, so a refusing
  // current window keeps the focus); cmPrev sends the current window to the back,
  // just in front of the background, and selects the frontmost one.
  void HandleEvent(TEvent& event) override;

  TBackground* Background = nullptr;
};
