// TDesktop: the group of windows between the menu bar and the status line, with the
// background behind them, the window cycling commands, and tiling and cascading.
#pragma once

#include <vector>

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

  // Arranges the visible ofTileable windows side by side within `area` (desktop
  // coordinates) in as equal a grid as their number allows, the backmost at the top
  // left, columns filled first. Does nothing when there is none or a cell would be
  // empty.
  void Tile(const TRect& area);
  // Stacks the visible ofTileable windows over `area`, each one a row lower and a
  // column further right than the one behind it, all reaching the bottom right.
  // Does nothing when there is none or one would fall below its size limits.
  void Cascade(const TRect& area);

  TBackground* Background = nullptr;
  // Tile makes more columns than rows when set (more rows than columns when not).
  bool TileColumnsFirst = false;

 private:
  // The visible ofTileable subviews, back to front.
  std::vector<TView*> Tileable();
};
