// TMouseTiming: gives raw mouse reports their timing meaning, the same way for
// every terminal: it marks double clicks and produces auto-repeat events while a
// button is held. CursesTerminal and VirtualTerminal both pass their mouse events
// through one.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/terminal/clock.h"
#include "framework/terminal/event.h"

struct MouseTimingOptions {
  // A second press of the same button at the same cell within this time of the
  // first press is a double click.
  Millis DoubleClick{400};
  // While a button is held, the first evMouseAuto comes this long after the press,
  // then one every RepeatInterval.
  Millis RepeatDelay{400};
  Millis RepeatInterval{50};
};

class TMouseTiming {
 public:
  TMouseTiming();
  explicit TMouseTiming(MouseTimingOptions options);

  // Takes a raw mouse event that happened at `now` and completes it in place:
  // evMouseDown gets Double (a press that completes a double click does not start
  // another) and Buttons = every button now down; evMouseUp with Buttons 0 (a report
  // that names no button) gets the buttons that were down; evMouseMove gets the held
  // buttons when it names none. Presses start and the last release ends auto-repeat.
  // Other events are left alone.
  void Process(TEvent& event, Millis now);

  // The time the next evMouseAuto is due; nothing while no button is held.
  std::optional<Millis> Deadline() const;

  // The evMouseAuto due at `now` (at the last known mouse position, with the held
  // buttons), or nothing when none is due yet. Late calls keep the cadence; after a
  // gap longer than RepeatInterval the next one is due a RepeatInterval after `now`
  // (missed repeats are not made up).
  std::optional<TEvent> Poll(Millis now);

  // The buttons currently held down.
  std::uint8_t Held() const { return held_; }

 private:
  MouseTimingOptions options_;
  std::uint8_t held_ = 0;
  TPoint where_;
  std::uint16_t shiftState_ = 0;
  Millis nextAuto_{0};

  std::uint8_t lastButton_ = 0;
  TPoint lastPressWhere_;
  Millis lastPressTime_{0};
  bool lastWasDouble_ = false;
};
