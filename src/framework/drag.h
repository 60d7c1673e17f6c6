// DragView: moving and resizing a view by mouse or keyboard, within limits. Window
// frames use it for title-bar drags and the resize corner, windows for cmResize.
#pragma once

#include <cstdint>

#include "framework/view.h"

// Moves or resizes `view` as the user directs, starting from `event`:
// - an evMouseDown follows the mouse until the button is released, moving the view
//   with dmDragMove in `mode`, otherwise resizing it from its bottom-right corner;
// - any other event starts the keyboard mode: arrows move (dmDragMove), Shift-arrows
//   resize (dmDragGrow); Enter keeps the result, Esc puts the view back as it was.
// The size stays within `minSize`..`maxSize`; the view keeps at least one cell
// inside `limits` (owner coordinates), and the edges named by the dmLimit flags of
// `mode` stay inside them entirely. sfDragging is set while it runs.
void DragView(TView& view, TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize,
              TPoint maxSize);
