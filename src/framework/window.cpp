/*
 * Gives a group of views the behaviour of a window: a frame, a title, zooming, dragging, closing
 * and selection by number. Events go to the group first, and the window acts only on what is left
 * uncleared. Gaining or losing the selection switches the window's commands on or off in the
 * program-wide set. When the owner changes size or takes the window in, the layout methods adjust
 * its position so that the title row and close icon stay within reach where there is room.
 */
#include "framework/window.h"

#include <algorithm>
#include <cstdint>

#include "framework/drag.h"
#include "framework/frame.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/keys.h"

TWindow::TWindow(const TRect& bounds, std::string title, int number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(std::move(title)) {
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  SetState(sfShadow, true);
  Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

// A window that dies while selected gets no SetState call to withdraw its commands, so that
// happens here.
TWindow::~TWindow() {
  // A group being torn down has let go of its views first (no callbacks then).
  if (Owner() != nullptr && GetState(sfSelected)) DisableCommands(WindowCommands());
}

// Outside a dispatch the window is gone when this returns, so callers must not touch it
// afterwards.
void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int) const {
  return Title;
}

void TWindow::Zoom() {
  TPoint min;
  TPoint max;
  SizeLimits(min, max);
  // Size alone tells whether the window is zoomed. In an 80 by 25 owner, a window at (5, 3) to
  // (45, 15) is remembered in ZoomRect and fills the owner; the next call puts it back.
  if (Size() != max) {
    ZoomRect = GetBounds();
    Locate(TRect(TPoint{}, max));
  } else if (GetBounds() != ZoomRect) {
    // Exactly the old bounds, even where they were larger than the owner.
    ChangeBounds(ZoomRect);
    DrawView();
  }
}

TScrollBar* TWindow::StandardScrollBar(std::uint16_t options) {
  TRect extent = GetExtent();
  // Both bars lie on the frame and leave its corners free: a 40 by 12 window gets a vertical bar
  // from (39, 1) to (40, 11) or a horizontal one from (2, 11) to (38, 12).
  TRect bounds = (options & sbVertical) ? TRect(extent.B.X - 1, extent.A.Y + 1, extent.B.X, extent.B.Y - 1)
                                        : TRect(extent.A.X + 2, extent.B.Y - 1, extent.B.X - 2, extent.B.Y);
  auto* bar = Insert(std::make_unique<TScrollBar>(bounds));
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    // A command may name its window in InfoPtr; null addresses whichever window receives it.
    if (event.InfoPtr != nullptr && event.InfoPtr != this) return;
    switch (event.Command) {
      case cmResize:
        if ((Flags & (wfMove | wfGrow)) == 0 || Owner() == nullptr) return;
        {
          TPoint min;
          TPoint max;
          SizeLimits(min, max);
          auto mode = static_cast<std::uint8_t>(DragMode | ((Flags & wfMove) ? dmDragMove : 0) |
                                                ((Flags & wfGrow) ? dmDragGrow : 0));
          DragView(*this, event, mode, Owner()->GetExtent(), min, max);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) == 0) return;
        // Cleared before closing because Close may delete this window; the return below skips the
        // shared ClearEvent for the same reason.
        ClearEvent(event);
        // A modal window only ends its run, since whoever started the run still holds it.
        if (GetState(sfModal)) {
          EndModal(cmCancel);
        } else {
          Close();
        }
        return;
      case cmZoom:
        if ((Flags & wfZoom) == 0) return;
        Zoom();
        break;
      default:
        return;
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && (event.KeyCode == kbTab || event.KeyCode == kbShiftTab)) {
    FocusNext(event.KeyCode == kbShiftTab);
    ClearEvent(event);
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum && Number != wnNoNumber &&
             reinterpret_cast<std::intptr_t>(event.InfoPtr) == Number && (Options & ofSelectable) &&
             GetState(sfVisible)) {
    // InfoPtr carries the number itself, not an address: a pointer value of 3 selects window 3.
    Select();
    ClearEvent(event);
  }
}

TCommandSet TWindow::WindowCommands() const {
  TCommandSet commands{cmNext, cmPrev};
  if (Flags & (wfMove | wfGrow)) commands += cmResize;
  if (Flags & wfClose) commands += cmClose;
  if (Flags & wfZoom) commands += cmZoom;
  return commands;
}

void TWindow::SetState(std::uint16_t flags, bool enable) {
  TGroup::SetState(flags, enable);
  if ((flags & sfSelected) == 0) return;
  // This nested call carries no sfSelected, so it stops at the test above instead of recursing
  // further.
  SetState(sfActive, enable);
  if (enable) {
    EnableCommands(WindowCommands());
  } else {
    // Windows share these commands, so the old window must be deselected before the new one is
    // selected, or the new one's would end up disabled.
    DisableCommands(WindowCommands());
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) const {
  TGroup::SizeLimits(min, max);
  min = kMinWinSize;
  // A window that cannot grow keeps its size in a smaller owner: 60 by 20 inside 40 by 15 gets a
  // maximum of 60 by 20.
  if ((Flags & wfGrow) == 0) max = {std::max(max.X, Size().X), std::max(max.Y, Size().Y)};
}

namespace {

// The origin along one axis that puts a window of `size` inside an owner of
// `ownerSize` as far as there is room, never before the owner's edge.
int MovedIn(int origin, int size, int ownerSize) {
  // With an owner of 80, origin 50 and size 40 give 40; size 100 gives -20, raised to 0.
  return std::max(0, std::min(origin, ownerSize - size));
}

// `bounds` moved so that the title row lies on an owner of `ownerSize` and the close
// icon inside it (as far as the owner is wide enough).
TRect InReach(TRect bounds, TPoint ownerSize) {
  TPoint origin = bounds.A;
  origin.Y = std::clamp(origin.Y, 0, std::max(0, ownerSize.Y - 1));
  // The left edge may lie outside the owner until the icon reaches its first column. The max keeps
  // the clamp range valid when the owner is too narrow.
  origin.X = std::clamp(origin.X, -TFrame::kCloseIconLeft,
                        std::max(-TFrame::kCloseIconLeft, ownerSize.X - 1 - TFrame::kCloseIconRight));
  bounds.Move(origin.X - bounds.A.X, origin.Y - bounds.A.Y);
  return bounds;
}

}  // namespace

TRect TWindow::CalcBounds(TPoint ownerSize) const {
  TRect bounds = TGroup::CalcBounds(ownerSize);
  if (ownerSize != PlacedOwnerSize()) {
    // Relative growth scales both edges, which would resize a fixed window. At 10 to 40 in an
    // owner shrinking from 80 to 40, the left edge becomes 5 and the right is reset to 35.
    if ((Flags & wfGrow) == 0) bounds.B = bounds.A + (Placed().B - Placed().A);
    bounds.Move(MovedIn(bounds.A.X, bounds.Width(), ownerSize.X) - bounds.A.X,
                MovedIn(bounds.A.Y, bounds.Height(), ownerSize.Y) - bounds.A.Y);
  }
  return InReach(bounds, ownerSize);
}

TPoint TWindow::InsertOrigin(TPoint ownerSize) const {
  TPoint origin = Origin();
  const TPoint size = Size();
  // Centring a window larger than its owner gives a negative origin, so it starts at the edge
  // instead.
  if ((Options & ofCenterX) && size.X > ownerSize.X) origin.X = 0;
  if ((Options & ofCenterY) && size.Y > ownerSize.Y) origin.Y = 0;
  // Only a title row below the owner, or a close icon past its right edge, causes a move; other
  // overhanging positions are kept.
  if (origin.Y >= ownerSize.Y) origin.Y = MovedIn(origin.Y, size.Y, ownerSize.Y);
  if (origin.X + TFrame::kCloseIconRight >= ownerSize.X) origin.X = MovedIn(origin.X, size.X, ownerSize.X);
  return origin;
}

const TPalette& TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return kCyanWindowPalette;
    case wpGrayWindow:
      return kGrayWindowPalette;
    // Any other value, wpBlueWindow or not, gets the blue palette.
    default:
      return kBlueWindowPalette;
  }
}
