// CursesTerminal: the real terminal, through ncursesw. It draws CP437 cells as
// Unicode glyphs (outside a UTF-8 locale: the terminal's alternate character set
// where it has the glyph, else ASCII look-alikes) in 16, 8 or no colours, and reads the raw input bytes
// itself through TInputDecoder and TMouseTiming, so keys and mouse reports mean the same under every TERM.
// One CursesTerminal at a time per process (it owns the terminal and SIGWINCH).
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/terminal/input_decoder.h"
#include "framework/terminal/mouse_timing.h"
#include "framework/terminal/terminal.h"

class CursesTerminal : public Terminal {
 public:
  // Takes over the process's terminal (standard input and output, $TERM). Throws
  // std::runtime_error when the terminal cannot be set up.
  CursesTerminal();

  // Takes over the terminal on `inputFd`/`outputFd` (both usually the same tty),
  // of terminfo type `termName`. The descriptors stay the caller's to close.
  CursesTerminal(int inputFd, int outputFd, const std::string& termName);

  // Gives the terminal back as it was (screen, keypad, mouse and cursor modes); a
  // terminal without an alternate screen is cleared, with the cursor at the top left.
  ~CursesTerminal() override;

  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  TPoint Size() const override;
  ColorDepth Colors() const override { return depth_; }
  void Write(std::span<const ScreenCell> cells, TPoint size, TPoint cursor, CursorShape shape) override;

  // Reads and decodes input until an event is ready or `timeout` runs out. Throws
  // std::runtime_error when the terminal's input has closed.
  TEvent ReadEvent(Millis timeout) override;

  void Beep() override;
  // As the destructor leaves the terminal; Resume takes it again.
  void Suspend() override;
  void Resume() override;
  Millis Now() const override;

  // Whether glyphs are drawn as Unicode (a UTF-8 locale) rather than ASCII look-alikes.
  bool DrawsUnicode() const { return unicode_; }

 private:
  struct Screen;  // the ncurses screen and its files

  void Start(int inputFd, int outputFd, const std::string& termName);
  void SetUpColors();
  std::vector<KeySequence> TerminfoKeys() const;
  void EnterModes();
  void LeaveModes();
  // Back to line mode, the screen as the terminal keeps it outside full-screen mode
  // (cleared where there is no alternate screen). The program mode is saved for Resume.
  void LeaveFullScreen();
  void WriteRaw(const std::string& bytes) const;
  // Notes in alternate_ the CP437 glyphs the terminal's alternate character set draws.
  void FindAlternateGlyphs();
  void DrawCell(int x, int y, ScreenCell cell);
  void ApplyCursor(TPoint cursor, CursorShape shape);
  void CheckSize();
  void ReadInput(Millis wait);
  void Queue(std::vector<TEvent>& events);

  std::unique_ptr<Screen> screen_;
  int inputFd_ = -1;
  int outputFd_ = -1;
  bool unicode_ = true;
  // Outside a UTF-8 locale: for each CP437 byte the alternate-character-set letter
  // that draws it, 0 where an ASCII look-alike stands in.
  std::array<char, 256> alternate_{};
  bool suspended_ = false;
  ColorDepth depth_ = ColorDepth::Monochrome;
  // The curses video attribute of dim cells: dim where the terminal has it, else
  // underline (so dim text still stands apart), else none.
  unsigned long dimAttribute_ = 0;
  std::string clearOnLeave_;       // terminfo clear where there is no alternate screen, else empty
  std::string cursorShapeFormat_;  // terminfo Ss (DECSCUSR), empty when the terminal lacks it
  std::string cursorShapeReset_;   // terminfo Se
  CursorShape shape_ = CursorShape::Underline;
  bool shapeKnown_ = false;

  TPoint size_;
  TPoint shownSize_;
  std::vector<ScreenCell> shown_;  // what the screen holds; empty = unknown, redraw all

  TInputDecoder decoder_;
  TMouseTiming mouse_;
  std::deque<TEvent> events_;
  std::vector<TEvent> decoded_;
};
