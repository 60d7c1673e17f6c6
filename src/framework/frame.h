// TFrame: the border of a TWindow. It draws the title, the number, the close and
// zoom icons and the resize corner, and turns mouse actions on them into the
// window's commands, moves and resizes.
#pragma once

#include "framework/view.h"

class TWindow;

class TFrame : public TView {
 public:
  // The columns of the top line that hold the close icon.
  static constexpr int kCloseIconLeft = 2;
  static constexpr int kCloseIconRight = 4;

  // A frame on `bounds`, which is its window's extent; it grows with the window.
  explicit TFrame(const TRect& bounds);

  // Double lines while the window is active (with the icons, and the resize corner
  // when it may grow), single lines while passive or being dragged. The title
  // (TWindow::GetTitle) is centred on the top line, the number at its right; the
  // inside is blank.
  void Draw() override;
  // On the top line of an active window: a click on the close icon posts cmClose,
  // one on the zoom icon or a double click posts cmZoom (both with the window as
  // InfoPtr); a press elsewhere drags the window. A press on the resize corner
  // resizes it. The title-update broadcast for this window (or for none named)
  // redraws it.
  void HandleEvent(TEvent& event) override;
  // Frame passive, frame active, icons: (1, 1, 2, 2, 3) of the window's palette.
  const TPalette& GetPalette() const override;

 private:
  TWindow* Window() const;
  // Follows the mouse until the release; whether it was released on the top-line
  // cells [from, to].
  bool ReleasedOn(TEvent& event, int from, int to);
  void PostCommand(std::uint16_t command);
  void DragWindow(TEvent& event, std::uint8_t mode);
};
