/*
 * Runs its own event loop to move or resize one view. DragView bundles the limits, marks the view
 * as dragging and picks the mouse or keyboard loop from the starting event. Both loops pass each
 * step through MoveGrow, which applies the limits; only the restore after Esc goes around it.
 */
#include "framework/drag.h"

#include <algorithm>

#include "framework/terminal/keys.h"

namespace {

struct DragLimits {
  std::uint8_t Mode;
  TRect Limits;
  TPoint MinSize;
  TPoint MaxSize;
};

// Puts `view` at `origin` with `size`, both brought within the drag's limits.
void MoveGrow(TView& view, TPoint origin, TPoint size, const DragLimits& drag) {
  // The size is settled first because the limits on the origin depend on it.
  size.X = std::min(std::max(size.X, drag.MinSize.X), drag.MaxSize.X);
  size.Y = std::min(std::max(size.Y, drag.MinSize.Y), drag.MaxSize.Y);
  const TRect& limits = drag.Limits;
  // Keeps one cell inside: with limits 0 to 80 and a width of 20, the origin may run from -19 to
  // 79.
  origin.X = std::min(std::max(origin.X, limits.A.X - size.X + 1), limits.B.X - 1);
  origin.Y = std::min(std::max(origin.Y, limits.A.Y - size.Y + 1), limits.B.Y - 1);
  if (drag.Mode & dmLimitLoX) origin.X = std::max(origin.X, limits.A.X);
  if (drag.Mode & dmLimitLoY) origin.Y = std::max(origin.Y, limits.A.Y);
  // The high limits come last and win when the view is larger than the limits: a width of 90
  // within 0 to 80 puts the origin at -10.
  if (drag.Mode & dmLimitHiX) origin.X = std::min(origin.X, limits.B.X - size.X);
  if (drag.Mode & dmLimitHiY) origin.Y = std::min(origin.Y, limits.B.Y - size.Y);
  view.Locate(TRect(origin, origin + size));
}

// The step an arrow key asks for; (0, 0) for other keys.
TPoint ArrowStep(std::uint16_t keyCode) {
  switch (keyCode) {
    case kbLeft:
      return {-1, 0};
    case kbRight:
      return {1, 0};
    case kbUp:
      return {0, -1};
    case kbDown:
      return {0, 1};
    default:
      return {0, 0};
  }
}

void DragByMouse(TView& view, TEvent& event, const DragLimits& drag) {
  // Offsets from the mouse keep the grabbed cell under it, whatever the coordinates.
  if (drag.Mode & dmDragMove) {
    // A view at (10, 5) grabbed at (14, 5) gives the offset (-4, 0), so a mouse at (20, 7) puts it
    // at (16, 7).
    TPoint offset = view.Origin() - event.Where;
    while (view.MouseEvent(event, evMouseMove)) MoveGrow(view, event.Where + offset, view.Size(), drag);
  } else {
    TPoint offset = view.Size() - event.Where;
    while (view.MouseEvent(event, evMouseMove)) MoveGrow(view, view.Origin(), event.Where + offset, drag);
  }
}

void DragByKeyboard(TView& view, const DragLimits& drag) {
  TRect saved = view.GetBounds();
  TEvent key;
  do {
    do {
      view.GetEvent(key);
    } while (key.What != evKeyDown);
    TPoint step = ArrowStep(key.KeyCode);
    // In a do-while loop `continue` goes to the condition, so Enter and Esc still end the drag.
    if (step == TPoint{}) continue;
    // Without dmDragGrow a Shift-arrow falls through to moving, if that is allowed.
    if ((drag.Mode & dmDragGrow) && (key.ShiftState & kbShift)) {
      MoveGrow(view, view.Origin(), view.Size() + step, drag);
    } else if (drag.Mode & dmDragMove) {
      MoveGrow(view, view.Origin() + step, view.Size(), drag);
    }
  } while (key.KeyCode != kbEnter && key.KeyCode != kbEsc);
  if (key.KeyCode == kbEsc && view.GetBounds() != saved) {
    // Exactly as it was, even where the bounds were outside the size limits.
    view.ChangeBounds(saved);
    view.DrawView();
  }
}

}  // namespace

void DragView(TView& view, TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
              TPoint maxSize) {
  DragLimits drag{mode, limits, minSize, maxSize};
  view.SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    DragByMouse(view, event, drag);
  } else {
    DragByKeyboard(view, drag);
  }
  view.SetState(sfDragging, false);
}
