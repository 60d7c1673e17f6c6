// Shared pieces of the window, menu and status line tests: an application with a
// real menu bar and status line built from each test's definitions, which logs the
// commands that reach it, and a fixture that runs it on a VirtualTerminal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/window.h"
#include "view_test_support.h"

// The application of these tests. Its GetEvent logs every command the inherited one
// returns ("get <command>") but cmQuit, which ends each test's run, and answers
// cmHelp itself ("help <context>"); its HandleEvent logs the commands left to it
// ("app <command>") and clears them.
class TDeskApp : public TApplication {
 public:
  // The command that makes GetEvent keep a picture of the screen as it is (in
  // Snapshots) and read on; no view sees it.
  static constexpr std::uint16_t kSnapshot = 999;

  TDeskApp(VirtualTerminal& terminal, TMenu menu, std::vector<TStatusDef> defs, EventLog* log);

  std::unique_ptr<TView> InitMenuBar(TRect bounds) override;
  std::unique_ptr<TView> InitStatusLine(TRect bounds) override;
  void GetEvent(TEvent& event) override;
  void HandleEvent(TEvent& event) override;

  struct Snapshot {
    std::string Screen;
    // The text on the green selection bars of the colour palette (menu and status
    // highlights), one run per row, joined with '|'.
    std::string Highlighted;
    // The attribute of every cell, row by row.
    std::vector<std::uint8_t> Attrs;
    int Width = 0;
    // The bounds of Watched then (empty without one).
    TRect WatchedBounds;
    std::uint8_t AttrAt(TPoint where) const {
      return Attrs.at(static_cast<std::size_t>(where.Y * Width + where.X));
    }
  };
  std::vector<Snapshot> Snapshots;
  // A view whose bounds each snapshot notes.
  const TView* Watched = nullptr;

 private:
  VirtualTerminal& terminal_;
  TMenu menu_;
  std::vector<TStatusDef> defs_;
  EventLog* log_;
};

// The command event `command`, as a status line or menu would make it.
TEvent CommandEvent(std::uint16_t command);

// The status keys of the program's windows: F5 zoom, Ctrl-F5 resize (not shown),
// F6 next, Alt-F3 close, Alt-X quit.
std::vector<TStatusDef> WindowStatusKeys();

// A terminal and an initialised TDeskApp, on a 40 x 12 screen unless a test asks
// otherwise.
class DeskTest : public testing::Test {
 protected:
  explicit DeskTest(TMenu menu = {}, std::vector<TStatusDef> defs = WindowStatusKeys(),
                    TPoint size = {40, 12});

  // Plays the script and then ends the program with cmQuit.
  void RunToQuit();
  // Adds to the script: a picture of the screen at this point goes to app->Snapshots.
  void AddSnapshot();
  // A numbered window on the desktop.
  TWindow* AddWindow(const TRect& bounds, const std::string& title, int number = wnNoNumber);

  EventLog log;
  VirtualTerminal terminal;
  std::unique_ptr<TDeskApp> app;
  TDesktop* desktop = nullptr;
};
