/*
 * Draws a window's border and turns mouse presses on it into commands, moves and resizes. Draw and
 * HandleEvent use the same column constants and window flags, so what is drawn and what can be
 * clicked must change together. Close and zoom are posted as command events naming the window,
 * while moving and resizing run at once through DragView. Without a TWindow as owner, a plain box
 * is drawn and the mouse is ignored.
 */
#include "framework/frame.h"

#include <algorithm>
#include <string>

#include "framework/drag.h"
#include "framework/draw_buffer.h"
#include "framework/window.h"

namespace {

// Line characters: top-left, horizontal, top-right, vertical, bottom-left, bottom-right.
constexpr const char* kSingleLines = "\xDA\xC4\xBF\xB3\xC0\xD9";
constexpr const char* kDoubleLines = "\xC9\xCD\xBB\xBA\xC8\xBC";
// The tildes take no cell, so each icon is three cells wide; the close icon fills kCloseIconLeft
// to kCloseIconRight.
constexpr const char* kCloseIcon = "[~\xFE~]";
constexpr const char* kZoomIcon = "[~\x18~]";
constexpr const char* kUnzoomIcon = "[~\x12~]";
constexpr const char* kResizeCorner = "~\xC4\xD9~";

// Where things sit on the top line besides the close icon: the zoom icon five
// columns from the right, the number left of it (or of the corner).
constexpr int kZoomIconFromRight = 5;
constexpr int kNumberFromRightWithZoom = 7;
constexpr int kNumberFromRight = 3;

// The column of the number's last digit. At width 40 with a zoom icon this is 33, leaving a line
// cell before the icon at 35 to 37; without one it is 37.
int NumberEnd(const TWindow& window, int width) {
  return width - ((window.Flags & wfZoom) ? kNumberFromRightWithZoom : kNumberFromRight);
}

std::string NumberText(const TWindow& window) {
  return window.Number > wnNoNumber ? std::to_string(window.Number) : std::string();
}

// The cells of the top line the title (with a blank either side) may use: those
// between the close icon and the number, or the zoom icon, or the corners.
void TitleSpan(const TWindow& window, int width, int& from, int& to) {
  // The span is half open, [from, to). At width 40 with close and zoom icons and number 3, it is 5
  // to 32; the number itself stands at 33.
  from = (window.Flags & wfClose) ? TFrame::kCloseIconRight + 1 : 1;
  std::string number = NumberText(window);
  if (!number.empty()) {
    to = NumberEnd(window, width) - static_cast<int>(number.size());
  } else {
    to = (window.Flags & wfZoom) ? width - kZoomIconFromRight : width - 1;
  }
  // In a narrow window the icons and number can meet; an empty span then leaves no room for the
  // title.
  to = std::max(to, from);
}

// Judged by size alone, so a window dragged to its largest size also shows the unzoom icon.
bool IsZoomed(const TWindow& window) {
  TPoint min;
  TPoint max;
  window.SizeLimits(min, max);
  return window.Size() == max;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  // TGroup::Deliver drops events outside a view's mask, so without this bit cmUpdateTitle would
  // not arrive.
  EventMask |= evBroadcast;
}

TWindow* TFrame::Window() const {
  return dynamic_cast<TWindow*>(Owner());
}

const TPalette& TFrame::GetPalette() const {
  return kFramePalette;
}

void TFrame::Draw() {
  const TWindow* window = Window();
  bool active = GetState(sfActive);
  std::uint16_t frameColor = 0;
  std::uint8_t titleColor = 0;
  const char* lines = kSingleLines;
  // Tested before the active state, so an active window shows single lines while dragged. `active`
  // itself stays true, so its icons remain.
  if (GetState(sfDragging)) {
    frameColor = GetColor(0x0505);
    titleColor = MapColor(5);
  } else if (!active) {
    frameColor = GetColor(0x0101);
    titleColor = MapColor(2);
  } else {
    frameColor = GetColor(0x0503);
    titleColor = MapColor(4);
    lines = kDoubleLines;
  }
  auto lineColor = static_cast<std::uint8_t>(frameColor & 0xFF);
  int width = Size().X;
  TDrawBuffer buffer;

  buffer.MoveChar(0, lines[1], lineColor, width);
  buffer.PutChar(0, lines[0]);
  buffer.PutChar(width - 1, lines[2]);
  if (window != nullptr) {
    std::string number = NumberText(*window);
    if (!number.empty()) {
      buffer.MoveStr(NumberEnd(*window, width) - static_cast<int>(number.size()) + 1, number, 0);
    }
    int from = 0;
    int to = 0;
    TitleSpan(*window, width, from, to);
    // Two cells of the span are kept for the blanks around the title.
    int room = std::max(0, to - from - 2);
    std::string title = window->GetTitle(room).substr(0, static_cast<std::size_t>(room));
    if (!title.empty()) {
      // Centred on the line when it fits there, else centred in its span.
      int length = static_cast<int>(title.size());
      int start = (width - length) / 2;
      // With a span of 5 to 32 the room is 25. At width 40 a title of 11 starts at 14 and fits;
      // one of 25 would start at 7 and end at 32, so it moves to 6, with its blanks at 5 and 31.
      if (start - 1 < from || start + length >= to) start = from + 1 + (room - length) / 2;
      buffer.PutChar(start - 1, ' ');
      buffer.MoveStr(start, title, titleColor);
      buffer.PutChar(start + length, ' ');
    }
    if (active && (window->Flags & wfClose)) buffer.MoveCStr(kCloseIconLeft, kCloseIcon, frameColor);
    if (active && (window->Flags & wfZoom)) {
      buffer.MoveCStr(width - kZoomIconFromRight, IsZoomed(*window) ? kUnzoomIcon : kZoomIcon, frameColor);
    }
  }
  WriteLine(0, 0, width, 1, buffer);

  // The buffer is reused, so the whole width is refilled to wipe the top line's title and icons.
  // This one row then serves for all the inner rows.
  buffer.MoveChar(0, ' ', lineColor, width);
  buffer.PutChar(0, lines[3]);
  buffer.PutChar(width - 1, lines[3]);
  WriteLine(0, 1, width, Size().Y - 2, buffer);

  buffer.MoveChar(0, lines[1], lineColor, width);
  buffer.PutChar(0, lines[4]);
  buffer.PutChar(width - 1, lines[5]);
  if (active && window != nullptr && (window->Flags & wfGrow)) {
    buffer.MoveCStr(width - 2, kResizeCorner, frameColor);
  }
  WriteLine(0, Size().Y - 1, width, 1, buffer);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  TWindow* window = Window();
  if (window == nullptr) return;
  if (event.What == evBroadcast && event.Command == cmUpdateTitle &&
      (event.InfoPtr == nullptr || event.InfoPtr == window)) {
    // Handled before the active test, so passive windows refresh their titles too. The event is
    // not cleared, because a broadcast naming no window concerns other frames as well.
    DrawView();
    return;
  }
  if (event.What != evMouseDown || !GetState(sfActive)) return;
  TPoint mouse = MakeLocal(event.Where);
  int width = Size().X;
  if (mouse.Y == 0) {
    bool onClose = (window->Flags & wfClose) && mouse.X >= kCloseIconLeft && mouse.X <= kCloseIconRight;
    int zoomLeft = width - kZoomIconFromRight;
    bool onZoom = (window->Flags & wfZoom) && mouse.X >= zoomLeft && mouse.X <= zoomLeft + 2;
    if (onClose) {
      // The command depends on where the button is released, so sliding off the icon cancels the
      // click.
      if (ReleasedOn(event, kCloseIconLeft, kCloseIconRight)) PostCommand(cmClose);
    } else if (onZoom) {
      if (ReleasedOn(event, zoomLeft, zoomLeft + 2)) PostCommand(cmZoom);
    } else if (event.Double && (window->Flags & wfZoom)) {
      PostCommand(cmZoom);
    } else if (window->Flags & wfMove) {
      DragWindow(event, dmDragMove);
    }
    // A press on the top line is used up even when no case applied, for instance on a window
    // without wfMove.
    ClearEvent(event);
  } else if (mouse.X >= width - 2 && mouse.Y >= Size().Y - 1 && (window->Flags & wfGrow)) {
    DragWindow(event, dmDragGrow);
    ClearEvent(event);
  }
}

bool TFrame::ReleasedOn(TEvent& event, int from, int to) {
  while (MouseEvent(event, evMouseMove)) {
  }
  TPoint mouse = MakeLocal(event.Where);
  return mouse.Y == 0 && mouse.X >= from && mouse.X <= to;
}

void TFrame::PostCommand(std::uint16_t command) {
  TEvent event;
  event.What = evCommand;
  event.Command = command;
  // Names the window, so a receiver can tell which one the command is meant for.
  event.InfoPtr = Window();
  PutEvent(event);
}

void TFrame::DragWindow(TEvent& event, std::uint8_t mode) {
  TWindow* window = Window();
  // The owner's extent is the area to drag within, so a window without an owner cannot be dragged.
  if (window->Owner() == nullptr) return;
  TPoint min;
  TPoint max;
  window->SizeLimits(min, max);
  DragView(*window, event, static_cast<std::uint8_t>(window->DragMode | mode), window->Owner()->GetExtent(),
           min, max);
}
