/*
 * Process completes raw mouse events in place and records the held buttons, last position and
 * shift state, from which Poll later builds auto-repeat events until the last button is released.
 */
#include "framework/terminal/mouse_timing.h"

TMouseTiming::TMouseTiming() : TMouseTiming(MouseTimingOptions{}) {}

TMouseTiming::TMouseTiming(MouseTimingOptions options) : options_(options) {}

void TMouseTiming::Process(TEvent& event, Millis now) {
  switch (event.What) {
    case evMouseDown: {
      std::uint8_t pressed = event.Buttons;
      // Compared before the last-press fields are overwritten below. With a 400 ms limit,
      // same-cell presses at 0, 300 and 600 ms give single, double, single.
      event.Double = !lastWasDouble_ && pressed == lastButton_ && event.Where == lastPressWhere_ &&
                     now - lastPressTime_ <= options_.DoubleClick;
      lastWasDouble_ = event.Double;
      lastButton_ = pressed;
      lastPressWhere_ = event.Where;
      lastPressTime_ = now;
      held_ |= pressed;
      event.Buttons = held_;
      nextAuto_ = now + options_.RepeatDelay;
      break;
    }
    case evMouseUp:
      if (event.Buttons == 0) event.Buttons = held_;
      held_ &= static_cast<std::uint8_t>(~event.Buttons);
      break;
    case evMouseMove:
      if (event.Buttons == 0) event.Buttons = held_;
      break;
    default:
      return;
  }
  where_ = event.Where;
  shiftState_ = event.ShiftState;
}

std::optional<Millis> TMouseTiming::Deadline() const {
  if (held_ == 0) return std::nullopt;
  return nextAuto_;
}

std::optional<TEvent> TMouseTiming::Poll(Millis now) {
  if (held_ == 0 || now < nextAuto_) return std::nullopt;
  nextAuto_ += options_.RepeatInterval;
  // Due at 400 with interval 50: a poll at 420 leaves 450 as the next, one at 500 moves it to 550.
  if (nextAuto_ <= now) nextAuto_ = now + options_.RepeatInterval;
  return MakeMouseEvent(evMouseAuto, where_, held_, shiftState_);
}
