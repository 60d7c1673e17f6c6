// Terminal: what the framework draws through and reads from. CursesTerminal is the
// real one (ncursesw); VirtualTerminal plays a script on a virtual clock for tests.
// The framework hands over a whole frame after each event; the terminal shows it.
#pragma once

#include <cstdint>
#include <span>

#include "framework/terminal/clock.h"
#include "framework/terminal/event.h"
#include "framework/terminal/point.h"

// One character cell: a CP437 byte and a PC text attribute (background in the high
// nibble, foreground in the low nibble, 16 colours each).
struct ScreenCell {
  std::uint8_t Char = ' ';
  std::uint8_t Attr = 0x07;

  friend bool operator==(const ScreenCell& a, const ScreenCell& b) = default;
};

enum class CursorShape {
  Hidden,
  Underline,  // the normal cursor
  Block,      // the large cursor (an editor's other typing mode)
};

// How many colours a terminal shows; the framework picks its palette mode from it.
enum class ColorDepth {
  Monochrome,  // no colours: attributes become normal, bold and reverse video
  Colors8,     // 8 colours: bright colours approximated
  Colors16,    // all 16 foreground and background colours
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // The screen size in cells (X columns, Y rows).
  virtual TPoint Size() const = 0;

  virtual ColorDepth Colors() const = 0;

  // Shows a frame: `cells` holds `size.X * size.Y` cells row by row. Only cells that
  // differ from the frame shown before reach the device. A frame of another size
  // than the screen is clipped to it, and screen cells outside it become blanks.
  // Then the cursor goes to `cursor` with `shape` (Hidden hides it; a cursor outside
  // the screen is hidden too).
  virtual void Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) = 0;

  // The next input event: evKeyDown, a mouse event (evMouseDown/Up/Move/Auto/Wheel,
  // double clicks marked) or evResize. Waits at most `timeout` (kWaitForever: no
  // limit) and returns an evNothing event when nothing came in time.
  virtual TEvent ReadEvent(Millis timeout) = 0;

  // Sounds the bell.
  virtual void Beep() = 0;

  // Gives the terminal back to the ordinary line mode (for a shell escape): screen,
  // keyboard and mouse modes as they were before the program started.
  virtual void Suspend() = 0;

  // Takes the terminal again after Suspend and restores the last frame; a size
  // change that happened meanwhile is reported by the next ReadEvent.
  virtual void Resume() = 0;

  // The terminal's clock: milliseconds since an arbitrary start, never going back.
  virtual Millis Now() const = 0;
};
