/*
 * Draws a push button and funnels mouse, keyboard and broadcast input into one Press call, which
 * either broadcasts the command or queues it as an event. The mouse tracking keeps its pressed
 * state in down_, which Draw reads to shift the face. The default role moves between buttons by
 * broadcasts through the owner: a button gaining the focus announces it, and the bfDefault button
 * gives way until the role is released.
 */
#include "framework/button.h"

#include "framework/draw_buffer.h"
#include "framework/group.h"
#include "framework/hot_key.h"

namespace {

constexpr char kShadowTop = '\xDC';     // ▄
constexpr char kShadowSide = '\xDB';    // █
constexpr char kShadowBottom = '\xDF';  // ▀

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, std::uint16_t command, std::uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags), AmDefault((flags & bfDefault) != 0) {
  // Pre- and post-processing let the button see shortcut keys while another view has the focus;
  // the default role and command set changes arrive as broadcasts.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) TView::SetState(sfDisabled, true);
}

void TButton::Draw() {
  // Two palette entries in one value: the low byte colours the face and plain title, the high byte
  // the shortcut letter. Disabled uses 4 for both, so the letter no longer stands out.
  std::uint16_t face = GetColor(0x0501);
  if (GetState(sfDisabled)) {
    face = GetColor(0x0404);
  } else if (GetState(sfActive) && GetState(sfSelected)) {
    face = GetColor(0x0703);
  } else if (GetState(sfActive) && AmDefault) {
    face = GetColor(0x0602);
  }
  const std::uint8_t faceAttr = static_cast<std::uint8_t>(face);
  const std::uint8_t shadow = MapColor(8);
  const bool markers = AppPalette == PaletteMode::kMonochrome;
  const int last = Size().X - 1;  // the shadow column
  const int titleRow = Size().Y / 2 - 1;
  const int faceStart = down_ ? 2 : 1;
  for (int row = 0; row < Size().Y - 1; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', faceAttr, Size().X);
    buffer.PutAttribute(0, shadow);
    if (down_) {
      buffer.PutAttribute(1, shadow);
    } else {
      buffer.PutAttribute(last, shadow);
      if (!markers) buffer.PutChar(last, row == 0 ? kShadowTop : kShadowSide);
    }
    if (row == titleRow) {
      int indent = 1;
      // The shortcut marks take no room in the count: on a width of 10, last is 9 and a two-letter
      // title gets indent (9 - 2 - 1) / 2 = 3. A long title still keeps one blank before it.
      if ((Flags & bfLeftJust) == 0) indent = std::max(1, (last - CStrLen(Title) - 1) / 2);
      buffer.MoveCStr(faceStart + indent, Title, face);
      if (markers && !down_) {
        const char* marks = GetState(sfSelected) ? "\xAF\xAE" : (AmDefault ? "\x1A\x1B" : "  ");
        buffer.PutChar(0, marks[0]);
        buffer.PutChar(last, marks[1]);
      }
    }
    if (markers && !down_) {
      buffer.PutChar(1, '[');
      buffer.PutChar(last - 1, ']');
    }
    WriteLine(0, row, Size().X, 1, buffer);
  }
  TDrawBuffer bottom;
  bottom.MoveChar(0, ' ', shadow, 2);
  bottom.MoveChar(2, down_ || markers ? ' ' : kShadowBottom, shadow, last - 1);
  WriteLine(0, Size().Y - 1, Size().X, 1, bottom);
}

const TPalette& TButton::GetPalette() const {
  return kButtonPalette;
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (Flags & bfGrabFocus) TView::HandleEvent(event);
    // The base class may have consumed the click while focusing, so the event is tested again.
    if (event.What == evMouseDown) TrackPress(event);
    return;
  }
  switch (event.What) {
    case evKeyDown: {
      // The plain letter waits for the post-process phase, so a focused view that takes text gets
      // it first.
      bool plainCounts = Owner() != nullptr && Owner()->Phase == DispatchPhase::kPostProcess;
      if (IsHotKey(event, Title, plainCounts) || (GetState(sfFocused) && event.CharCode() == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Command) {
        case cmDefault:
          if (AmDefault && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (Flags & bfDefault) {
            AmDefault = event.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          // Equal values mean the two are out of step: disabled with an enabled command, or the
          // reverse. The event stays uncleared for the other views.
          if (GetState(sfDisabled) == CommandEnabled(Command)) {
            SetState(sfDisabled, !CommandEnabled(Command));
            DrawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::TrackPress(TEvent& event) {
  // The face, without the shadow column and row, answers the click.
  TRect face = GetExtent();
  face.B.X -= 1;
  face.B.Y -= 1;
  if (!face.Contains(MakeLocal(event.Where)) || (event.Buttons & mbLeftButton) == 0) {
    ClearEvent(event);
    return;
  }
  // The first pass handles the mouse-down itself, so the face goes down before the mouse has
  // moved.
  do {
    bool over = face.Contains(MakeLocal(event.Where));
    if (over != down_) {
      down_ = over;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  bool pressed = down_ || face.Contains(MakeLocal(event.Where));
  // The face comes up before Press, so a command broadcast at once does not run with the button
  // still drawn down.
  down_ = false;
  DrawView();
  if (pressed) Press();
  ClearEvent(event);
}

void TButton::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfSelected | sfActive)) DrawView();
  if (flags & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // This button's AmDefault changes only through the broadcasts of the others, handled in
  // HandleEvent.
  if (Flags & bfDefault) return;
  Message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::Press() {
  if (Flags & bfBroadcast) {
    Message(Owner(), evBroadcast, Command, this);
    return;
  }
  TEvent event;
  event.What = evCommand;
  event.Command = Command;
  event.InfoPtr = this;
  PutEvent(event);
}
