#include "framework/window.h"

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

TWindow::~TWindow() {
  // A group being torn down has let go of its views first (no callbacks then).
  if (Owner() != nullptr && GetState(sfSelected)) DisableCommands(WindowCommands());
}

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
  TRect bounds = (options & sbVertical) ? TRect(extent.B.X - 1, extent.A.Y + 1, extent.B.X, extent.B.Y - 1)
                                        : TRect(extent.A.X + 2, extent.B.Y - 1, extent.B.X - 2, extent.B.Y);
  auto* bar = Insert(std::make_unique<TScrollBar>(bounds));
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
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
        ClearEvent(event);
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
  SetState(sfActive, enable);
  if (enable) {
    EnableCommands(WindowCommands());
  } else {
    DisableCommands(WindowCommands());
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) const {
  TGroup::SizeLimits(min, max);
  min = kMinWinSize;
}

const TPalette& TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return kCyanWindowPalette;
    case wpGrayWindow:
      return kGrayWindowPalette;
    default:
      return kBlueWindowPalette;
  }
}
