// TProgram: the root of the view tree and owner of the screen. It builds the
// desktop, status line and menu bar, reads input from the terminal, runs the event
// loop, recomposes the screen before each wait for input, and keeps the
// program-wide pieces: posted events, the palette, ValidView.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/group.h"
#include "framework/screen_buffer.h"
#include "framework/terminal/terminal.h"

class TDesktop;

class TProgram : public TGroup {
 public:
  // How long the loop waits for input before it calls Idle.
  static constexpr Millis kIdleTimeout{100};

  // A program on `terminal`, covering its screen. Builds nothing that a subclass
  // overrides (see Initialize); picks the palette mode from the terminal's colours
  // and sets the command set to its start: everything enabled but the window
  // commands cmZoom, cmClose, cmResize, cmNext and cmPrev.
  explicit TProgram(Terminal& terminal);
  // Deletes every view (windows' destructors run while the program still exists).
  ~TProgram() override;

  // The one program of the run; null while there is none.
  static TProgram* Application;

  // The second construction step, called right after the constructor and before
  // Run: inserts the desktop, status line and menu bar that InitDesktop,
  // InitStatusLine and InitMenuBar give (each may give none), then shows the screen.
  void Initialize();
  // Runs the event loop until cmQuit ends it (when Valid(cmQuit) agrees).
  void Run();

  // The views Initialize inserts, each given the program's extent to shape: the
  // desktop between the top and bottom rows by default; no status line or menu bar
  // by default.
  virtual std::unique_ptr<TDesktop> InitDesktop(TRect bounds);
  virtual std::unique_ptr<TView> InitStatusLine(TRect bounds);
  virtual std::unique_ptr<TView> InitMenuBar(TRect bounds);

  // The next event: a posted one if any; otherwise, after the change broadcast of
  // the command set and a recomposed screen, the terminal's next input (Idle runs
  // when none comes in time, a resize lays the views out again). A key, or a mouse
  // press on the status line, then passes through the status line, which turns its
  // keys into commands before the event is returned.
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  // Alt-1...Alt-9 become cmSelectWindowNum broadcasts to the desktop (used up when a
  // window answers); cmQuit ends the loop (subject to Valid).
  void HandleEvent(TEvent& event) override;
  // The standard application palette of the current AppPalette mode. A program
  // with entries of its own returns a longer palette (TPalette::With).
  const TPalette& GetPalette() const override;
  // Called when no input came within kIdleTimeout. The default does nothing.
  virtual void Idle();
  // Reports that a view could not be made (ValidView). The default does nothing.
  virtual void OutOfMemory();

  // Gives `view` back when it exists and agrees to Valid(cmValid); otherwise
  // deletes it, calls OutOfMemory and gives back nothing.
  template <class V>
  std::unique_ptr<V> ValidView(std::unique_ptr<V> view) {
    if (view && view->Valid(cmValid)) return view;
    view.reset();
    OutOfMemory();
    return nullptr;
  }

  // Recomposes the whole screen back to front and shows it.
  void Redraw();
  // Shows the back buffer as it is, with the cursor of the focused view when that
  // view shows one and no other view covers its cell.
  void Flush();

  TScreenBuffer& Screen() { return screen_; }
  Terminal& GetTerminal() { return terminal_; }

  TDesktop* Desktop = nullptr;
  TView* StatusLine = nullptr;
  TView* MenuBar = nullptr;

 private:
  // Takes a new screen size: resizes the back buffer and lays the views out again.
  void Resize(TPoint size);
  // Where the cursor goes: the focused view's cursor, or hidden.
  void CursorPlacement(TPoint& where, CursorShape& shape) const;

  Terminal& terminal_;
  TScreenBuffer screen_;
  std::deque<TEvent> pending_;
};
