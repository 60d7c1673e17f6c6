// VirtualTerminal: the terminal of headless tests. Input is a script of events and
// waits played on a virtual clock (so double clicks and auto-repeat are exact); the
// screen is kept as cells and read back as text rows and attributes. A program that
// asks for input after the script has run out gets a ScriptEnded exception, so a
// test fails with a clear message instead of hanging.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/terminal/mouse_timing.h"
#include "framework/terminal/terminal.h"

class VirtualTerminal : public Terminal {
 public:
  // Thrown by ReadEvent when the script has nothing left, or when the program keeps
  // polling with no timeout while the script waits for time to pass.
  class ScriptEnded : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  explicit VirtualTerminal(TPoint size = {80, 25}, ColorDepth colors = ColorDepth::Colors16,
                           MouseTimingOptions timing = MouseTimingOptions{});

  // Script building. Each call appends to the script (also while the program runs)
  // and returns the terminal, so calls chain.
  VirtualTerminal& AddKey(std::uint16_t keyCode, std::uint16_t shiftState = 0);
  // Types each CP437 character of `text` as its key (CharKeyCode).
  VirtualTerminal& AddText(std::string_view text);
  VirtualTerminal& AddPress(TPoint where, std::uint8_t button = mbLeftButton);
  VirtualTerminal& AddRelease(TPoint where, std::uint8_t button = mbLeftButton);
  // A press and its release, with no time between them.
  VirtualTerminal& AddClick(TPoint where, std::uint8_t button = mbLeftButton);
  // A mouse move (with whatever buttons are held).
  VirtualTerminal& AddMove(TPoint where);
  VirtualTerminal& AddWheel(TPoint where, std::uint8_t direction);
  // Lets `time` pass on the virtual clock before the next scripted input.
  VirtualTerminal& AddWait(Millis time);
  // The screen takes `size`; ReadEvent reports evResize.
  VirtualTerminal& AddResize(TPoint size);
  // Any other event, delivered as it is (mouse events still pass the mouse timing).
  VirtualTerminal& AddEvent(const TEvent& event);

  // Whether every scripted item has been delivered.
  bool ScriptDone() const { return script_.empty(); }

  // Terminal
  TPoint Size() const override { return size_; }
  ColorDepth Colors() const override { return colors_; }
  void Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) override;
  // The next scripted event. Waits in the script pass on the virtual clock, up to
  // `timeout`; auto-repeat events fall due on it while a button is held. Throws
  // ScriptEnded when the script is empty.
  TEvent ReadEvent(Millis timeout) override;
  void Beep() override { ++beeps_; }
  void Suspend() override;
  void Resume() override;
  Millis Now() const override { return now_; }

  // Screen inspection. Text is UTF-8 (the CP437 glyphs, e.g. "╔═╗").
  std::string Row(int y) const;
  // Rows `top` to `bottom` inclusive, columns `left` to `right` inclusive, one line
  // each, joined with '\n' (no final newline).
  std::string Picture(int left, int top, int right, int bottom) const;
  // The whole screen as Picture.
  std::string Picture() const;
  ScreenCell CellAt(TPoint where) const;
  std::uint8_t AttrAt(TPoint where) const { return CellAt(where).Attr; }
  TPoint CursorPosition() const { return cursor_; }
  CursorShape Cursor() const { return shape_; }

  int Beeps() const { return beeps_; }
  int Writes() const { return writes_; }
  // How many cells the last Write changed.
  std::size_t LastWriteChanges() const { return lastChanges_; }
  bool Suspended() const { return suspended_; }
  int Suspends() const { return suspends_; }

 private:
  struct Item {
    enum Kind { kEvent, kWait, kResize } What;
    TEvent Event;
    Millis Time{0};
    TPoint Size;
  };

  VirtualTerminal& Add(Item item);
  [[noreturn]] void Fail(const std::string& why) const;

  TPoint size_;
  ColorDepth colors_;
  TMouseTiming mouse_;
  std::deque<Item> script_;
  Millis now_{0};
  int idlePolls_ = 0;

  std::vector<ScreenCell> screen_;
  TPoint cursor_;
  CursorShape shape_ = CursorShape::Hidden;
  int beeps_ = 0;
  int writes_ = 0;
  std::size_t lastChanges_ = 0;
  bool suspended_ = false;
  int suspends_ = 0;
};
