/*
 * Keeps a value within a range, draws it as a thumb position and changes it from mouse and keys.
 * Both kinds of input end in SetValue and so in SetParams, which clamps, redraws and then notifies
 * the owner through ScrollDraw. While the thumb is dragged, trackedThumb_ replaces the computed
 * position in Draw, and the value changes only on release.
 */
#include "framework/scroll_bar.h"

#include <algorithm>

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/terminal/keys.h"

namespace {

// Arrow back, arrow forward, page area, thumb, empty range.
constexpr const char* kVerticalChars = "\x1E\x1F\xB1\xFE\xB2";
constexpr const char* kHorizontalChars = "\x11\x10\xB1\xFE\xB2";

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  GrowMode = Vertical() ? gfGrowLoX | gfGrowHiX | gfGrowHiY : gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  // Must come before the clamp, which needs min <= max. A range of 0..-3 becomes 0..0 and forces
  // the value to 0.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
  bool valueChanged = value != Value;
  // Repeating the current parameters neither redraws nor broadcasts, so an owner may set them
  // again freely.
  if (!valueChanged && min == Min && max == Max && pgStep == PgStep && arStep == ArStep) return;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pgStep;
  ArStep = arStep;
  DrawView();
  // Sent last, so a receiver that reads the bar finds all the new parameters in place.
  if (valueChanged) ScrollDraw();
}

int TScrollBar::ScrollStep(int part) const {
  // For sbPageDown (7) both low bits are set, giving +PgStep; for sbUpArrow (4) neither is, giving
  // -ArStep.
  int step = (part & 2) == 0 ? ArStep : PgStep;
  return (part & 1) == 0 ? -step : step;
}

void TScrollBar::ScrollDraw() {
  Message(Owner(), evBroadcast, cmScrollBarChanged, this);
}

const TPalette& TScrollBar::GetPalette() const {
  return kScrollBarPalette;
}

int TScrollBar::Length() const {
  return std::max(3, Vertical() ? Size().Y : Size().X);
}

int TScrollBar::ThumbPosition() const {
  int range = Max - Min;
  if (range == 0) return 1;
  // Scales the value to the cells between the arrows, rounding to the nearest. With length 10 and
  // range 0..100, value 50 gives (350 + 50) / 100 + 1 = 5. The wide product avoids overflow with
  // large ranges.
  return static_cast<int>((static_cast<long long>(Value - Min) * (Length() - 3) + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
  const char* chars = Vertical() ? kVerticalChars : kHorizontalChars;
  int last = Length() - 1;
  TDrawBuffer buffer;
  buffer.MoveChar(0, chars[0], MapColor(2), 1);
  if (Max == Min) {
    buffer.MoveChar(1, chars[4], MapColor(1), last - 1);
  } else {
    buffer.MoveChar(1, chars[2], MapColor(1), last - 1);
    buffer.MoveChar(trackedThumb_ >= 0 ? trackedThumb_ : ThumbPosition(), chars[3], MapColor(3), 1);
  }
  buffer.MoveChar(last, chars[1], MapColor(2), 1);
  // A vertical bar is one cell per row: WriteBuf takes cell y of the buffer for row y.
  WriteBuf(0, 0, Size().X, Size().Y, buffer);
}

int TScrollBar::PartAt(TPoint local, int thumb) const {
  if (!GetExtent().Contains(local)) return -1;
  int mark = Vertical() ? local.Y : local.X;
  int part = 0;
  // Returned at once because sbIndicator is shared by both orientations and must not get the
  // vertical offset added below.
  if (mark == thumb) {
    return sbIndicator;
  } else if (mark < 1) {
    part = sbLeftArrow;
  } else if (mark < thumb) {
    part = sbPageLeft;
  } else if (mark < Length() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  return Vertical() ? part + sbUpArrow : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    int part = PartAt(MakeLocal(event.Where), ThumbPosition());
    if (part == sbIndicator) {
      TrackThumb(event);
    } else if (part >= 0) {
      TrackArrowOrPage(event, part);
    }
    ClearEvent(event);
  } else if (event.What == evKeyDown && GetState(sfVisible) && HandleKey(event.KeyCode)) {
    ClearEvent(event);
  }
}

void TScrollBar::TrackArrowOrPage(TEvent& event, int part) {
  // The press and each auto-repeat step the value while the mouse stays on the part.
  do {
    // The part is worked out again with the moved thumb on each repeat, so paging stops when the
    // thumb reaches the mouse.
    if (PartAt(MakeLocal(event.Where), ThumbPosition()) == part) SetValue(Value + ScrollStep(part));
  } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::TrackThumb(TEvent& event) {
  TRect area = GetExtent();
  area.Grow(1, 1);  // a little slack around the bar keeps the drag going
  int last = Length() - 1;
  bool tracking = true;
  do {
    TPoint mouse = MakeLocal(event.Where);
    tracking = area.Contains(mouse);
    // Outside the slack area the thumb jumps back to the current value's cell, and a release there
    // leaves the value alone.
    int cell = tracking ? std::clamp(Vertical() ? mouse.Y : mouse.X, 1, last - 1) : ThumbPosition();
    if (cell != trackedThumb_) {
      trackedThumb_ = cell;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  int cell = trackedThumb_;
  // Cleared before SetValue so that the redraw it causes uses the real value again.
  trackedThumb_ = -1;
  // A bar of length 3 has a single thumb cell, so cells would be 0 and the division below would
  // fail.
  if (tracking && last > 2) {
    int cells = last - 2;
    // The inverse of ThumbPosition: with length 10 and range 0..100, cell 5 gives (400 + 3) / 7 =
    // 57, which maps back to cell 5.
    SetValue(static_cast<int>((static_cast<long long>(cell - 1) * (Max - Min) + cells / 2) / cells) + Min);
  }
  // SetValue draws nothing when the value is unchanged, yet the thumb may still have to return
  // from the dragged cell.
  DrawView();
}

bool TScrollBar::HandleKey(std::uint16_t keyCode) {
  // Stays -1 for keys that jump to an end of the range; these set value instead.
  int part = -1;
  int value = Value;
  if (Vertical()) {
    switch (keyCode) {
      case kbUp:
        part = sbUpArrow;
        break;
      case kbDown:
        part = sbDownArrow;
        break;
      case kbPgUp:
        part = sbPageUp;
        break;
      case kbPgDn:
        part = sbPageDown;
        break;
      case kbCtrlPgUp:
        value = Min;
        break;
      case kbCtrlPgDn:
        value = Max;
        break;
      default:
        return false;
    }
  } else {
    switch (keyCode) {
      case kbLeft:
        part = sbLeftArrow;
        break;
      case kbRight:
        part = sbRightArrow;
        break;
      case kbCtrlLeft:
        part = sbPageLeft;
        break;
      case kbCtrlRight:
        part = sbPageRight;
        break;
      case kbHome:
        value = Min;
        break;
      case kbEnd:
        value = Max;
        break;
      default:
        return false;
    }
  }
  Message(Owner(), evBroadcast, cmScrollBarClicked, this);
  SetValue(part >= 0 ? Value + ScrollStep(part) : value);
  return true;
}
