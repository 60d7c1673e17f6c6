/*
 * Plays a queued script of events, waits and resizes as terminal input and keeps the written
 * frames in memory for inspection. The Add methods append to the script and ReadEvent consumes it
 * from the front, passing scripted events through the mouse timing at the current virtual time.
 * The clock moves when ReadEvent works through a wait, so events with no wait between them share
 * one timestamp. Write updates the stored screen, which CellAt, Row and Picture read back.
 */
#include "framework/terminal/virtual_terminal.h"

#include <algorithm>

#include "framework/terminal/cp437.h"
#include "framework/terminal/keys.h"

namespace {

// Polls with no timeout that may pass before the program is taken to spin: while
// the script waits for time to pass, such polls never let it.
constexpr int kIdlePollLimit = 100000;

// Negative dimensions count as 0, giving an empty screen.
std::vector<ScreenCell> BlankScreen(TPoint size) {
  return std::vector<ScreenCell>(static_cast<std::size_t>(std::max(size.X, 0) * std::max(size.Y, 0)));
}

}  // namespace

VirtualTerminal::VirtualTerminal(TPoint size, ColorDepth colors, MouseTimingOptions timing)
    : size_(size), colors_(colors), mouse_(timing), screen_(BlankScreen(size)) {}

VirtualTerminal& VirtualTerminal::Add(Item item) {
  script_.push_back(item);
  return *this;
}

VirtualTerminal& VirtualTerminal::AddEvent(const TEvent& event) {
  return Add({Item::kEvent, event, {}, {}});
}

VirtualTerminal& VirtualTerminal::AddKey(std::uint16_t keyCode, std::uint16_t shiftState) {
  return AddEvent(MakeKeyEvent(keyCode, shiftState));
}

// Each byte becomes one key, so the text is taken as CP437, not UTF-8: 'a' gives key code 0x1E61.
VirtualTerminal& VirtualTerminal::AddText(std::string_view text) {
  for (char ch : text) AddKey(CharKeyCode(static_cast<std::uint8_t>(ch)));
  return *this;
}

VirtualTerminal& VirtualTerminal::AddPress(TPoint where, std::uint8_t button) {
  return AddEvent(MakeMouseEvent(evMouseDown, where, button));
}

VirtualTerminal& VirtualTerminal::AddRelease(TPoint where, std::uint8_t button) {
  return AddEvent(MakeMouseEvent(evMouseUp, where, button));
}

// Press and release happen at the same virtual time; with the default timing, two such clicks in a
// row on one cell make a double click.
VirtualTerminal& VirtualTerminal::AddClick(TPoint where, std::uint8_t button) {
  return AddPress(where, button).AddRelease(where, button);
}

VirtualTerminal& VirtualTerminal::AddMove(TPoint where) {
  return AddEvent(MakeMouseEvent(evMouseMove, where, 0));
}

VirtualTerminal& VirtualTerminal::AddWheel(TPoint where, std::uint8_t direction) {
  TEvent event = MakeMouseEvent(evMouseWheel, where, 0);
  event.Wheel = direction;
  return AddEvent(event);
}

VirtualTerminal& VirtualTerminal::AddWait(Millis time) {
  return Add({Item::kWait, {}, time, {}});
}

VirtualTerminal& VirtualTerminal::AddResize(TPoint size) {
  return Add({Item::kResize, {}, {}, size});
}

void VirtualTerminal::Fail(const std::string& why) const {
  throw ScriptEnded("VirtualTerminal at " + std::to_string(now_.count()) + " ms: " + why);
}

// A due auto-repeat goes out before the next script item. Running out of script throws, even for a
// call with a zero timeout.
TEvent VirtualTerminal::ReadEvent(Millis timeout) {
  const Millis deadline = timeout < Millis(0) ? Millis::max() : now_ + timeout;
  for (;;) {
    if (std::optional<TEvent> repeat = mouse_.Poll(now_)) {
      idlePolls_ = 0;
      return *repeat;
    }
    if (script_.empty()) Fail("the program asked for input after the script ran out");
    Item& next = script_.front();
    if (next.What == Item::kEvent) {
      // Copied first, because pop_front destroys the item that `next` refers to.
      TEvent event = next.Event;
      script_.pop_front();
      mouse_.Process(event, now_);
      idlePolls_ = 0;
      return event;
    }
    if (next.What == Item::kResize) {
      size_ = next.Size;
      screen_ = BlankScreen(size_);
      script_.pop_front();
      TEvent event;
      event.What = evResize;
      event.Where = size_;
      idlePolls_ = 0;
      return event;
    }
    // A wait: time passes up to the end of the wait, the deadline or the next
    // auto-repeat, whichever comes first.
    Millis until = std::min(now_ + next.Time, deadline);
    // With a button pressed at 0, a repeat delay of 400, a wait of 1000 and a timeout of 600, time
    // stops at 400 and the next pass returns the repeat.
    if (std::optional<Millis> due = mouse_.Deadline()) until = std::min(until, *due);
    if (until <= now_) {  // the deadline has come
      // Moving the clock resets this count, so it grows only over calls that leave time standing
      // still.
      if (++idlePolls_ > kIdlePollLimit)
        Fail("the program keeps polling without waiting while the script waits");
      return TEvent{};
    }
    // The rest of the wait stays in the script for later calls: a wait of 100 read with a timeout
    // of 30 leaves 70.
    next.Time -= until - now_;
    now_ = until;
    idlePolls_ = 0;
    if (next.Time <= Millis(0)) script_.pop_front();
  }
}

void VirtualTerminal::Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor,
                            CursorShape shape) {
  ++writes_;
  lastChanges_ = 0;
  for (int y = 0; y < size_.Y; ++y) {
    for (int x = 0; x < size_.X; ++x) {
      std::size_t from =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(size.X) + static_cast<std::size_t>(x);
      // Without the x check, a narrow frame would run into its next row: at width 2, x = 2 in row
      // 0 is index 2, the start of row 1.
      ScreenCell cell = x < size.X && y < size.Y && from < cells.size() ? cells[from] : ScreenCell{};
      ScreenCell& shown = screen_[static_cast<std::size_t>(y * size_.X + x)];
      if (shown != cell) {
        shown = cell;
        ++lastChanges_;
      }
    }
  }
  bool visible = cursor.X >= 0 && cursor.Y >= 0 && cursor.X < size_.X && cursor.Y < size_.Y;
  // The requested position is kept even when it lies off the screen; only the shape shows that it
  // is hidden.
  cursor_ = cursor;
  shape_ = visible ? shape : CursorShape::Hidden;
}

void VirtualTerminal::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  ++suspends_;
}

void VirtualTerminal::Resume() {
  suspended_ = false;
}

ScreenCell VirtualTerminal::CellAt(TPoint where) const {
  if (where.X < 0 || where.Y < 0 || where.X >= size_.X || where.Y >= size_.Y) return ScreenCell{};
  return screen_[static_cast<std::size_t>(where.Y * size_.X + where.X)];
}

std::string VirtualTerminal::Row(int y) const {
  return Picture(0, y, size_.X - 1, y);
}

// Bounds are inclusive, and cells outside the screen read as blanks. Rows are joined by newlines
// with none at the end.
std::string VirtualTerminal::Picture(int left, int top, int right, int bottom) const {
  std::string text;
  for (int y = top; y <= bottom; ++y) {
    if (y != top) text += '\n';
    for (int x = left; x <= right; ++x) AppendUtf8(text, Cp437ToUnicode(CellAt({x, y}).Char));
  }
  return text;
}

std::string VirtualTerminal::Picture() const {
  return Picture(0, 0, size_.X - 1, size_.Y - 1);
}
