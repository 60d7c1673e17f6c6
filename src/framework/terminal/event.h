// TEvent, the one record every input and message travels in, and the event-kind
// and mouse constants. The terminal fills in keyboard, mouse and resize events; the
// views add commands and broadcasts of their own.
#pragma once

#include <cstdint>

#include "framework/terminal/point.h"

// Event kinds (TEvent::What). Each is one bit, so masks combine them.
inline constexpr std::uint16_t evNothing = 0x0000;
inline constexpr std::uint16_t evMouseDown = 0x0001;   // a button went down (Double set on a double click)
inline constexpr std::uint16_t evMouseUp = 0x0002;     // a button went up
inline constexpr std::uint16_t evMouseMove = 0x0004;   // the mouse moved while a button is held
inline constexpr std::uint16_t evMouseAuto = 0x0008;   // repeated while a button is held still or moving
inline constexpr std::uint16_t evKeyDown = 0x0010;     // a key, in KeyCode and ShiftState
inline constexpr std::uint16_t evMouseWheel = 0x0020;  // the wheel turned one notch (Wheel says which way)
inline constexpr std::uint16_t evResize = 0x0040;      // the screen changed size; Where holds the new size
inline constexpr std::uint16_t evCommand = 0x0100;     // Command with InfoPtr, sent to the focused view
inline constexpr std::uint16_t evBroadcast = 0x0200;   // Command with InfoPtr, sent to every view

// Masks over event kinds.
inline constexpr std::uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr std::uint16_t evKeyboard = evKeyDown;
inline constexpr std::uint16_t evMessage = 0xFF00;

// Mouse buttons (TEvent::Buttons).
inline constexpr std::uint8_t mbLeftButton = 0x01;
inline constexpr std::uint8_t mbRightButton = 0x02;
inline constexpr std::uint8_t mbMiddleButton = 0x04;

// Wheel directions (TEvent::Wheel).
inline constexpr std::uint8_t mwUp = 0x01;
inline constexpr std::uint8_t mwDown = 0x02;

// One event. Which members mean something depends on What:
// - mouse events: Where (0-based screen cell), Buttons, Double, Wheel, ShiftState;
// - evKeyDown: KeyCode (scan code high byte, character low byte, see keys.h) and ShiftState;
// - evResize: Where = the new screen size (X columns, Y rows);
// - evCommand / evBroadcast: Command and InfoPtr.
// A default-constructed event is evNothing with every member zero.
struct TEvent {
  std::uint16_t What = evNothing;

  TPoint Where;
  std::uint8_t Buttons = 0;  // evMouseDown: the buttons down now; evMouseUp: the button released
  bool Double = false;       // evMouseDown only: second press of a double click
  std::uint8_t Wheel = 0;

  std::uint16_t KeyCode = 0;
  std::uint16_t ShiftState = 0;  // kbShift/kbCtrlShift/kbAltShift bits of keys.h

  std::uint16_t Command = 0;
  void* InfoPtr = nullptr;

  // The character of a key event (0 for keys without one, such as F1 or Alt-X).
  std::uint8_t CharCode() const { return static_cast<std::uint8_t>(KeyCode & 0xFF); }
  // The PC scan code of a key event; never 0 for a printable character.
  std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(KeyCode >> 8); }
};

// Builds a key event.
inline TEvent MakeKeyEvent(std::uint16_t keyCode, std::uint16_t shiftState = 0) {
  TEvent event;
  event.What = evKeyDown;
  event.KeyCode = keyCode;
  event.ShiftState = shiftState;
  return event;
}

// Builds a mouse event of kind `what` at `where` with `buttons`.
inline TEvent MakeMouseEvent(std::uint16_t what, TPoint where, std::uint8_t buttons,
                             std::uint16_t shiftState = 0) {
  TEvent event;
  event.What = what;
  event.Where = where;
  event.Buttons = buttons;
  event.ShiftState = shiftState;
  return event;
}
