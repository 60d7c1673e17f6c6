// Shared pieces of the dialog and control tests: an application that records the
// screen when the script says so (also while a modal dialog or message box runs),
// and a fixture that builds dialogs on its desktop and runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desk_test_support.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "view_test_support.h"

// The key that asks the application for a snapshot; no view uses it.
inline constexpr std::uint16_t kSnapshotKey = kbF12;

// An application whose GetEvent uses up each kSnapshotKey by recording a region of
// the freshly recomposed screen (and the attributes of the whole screen), and logs
// every command it returns ("cmd <n>").
class TSnapshotApp : public TApplication {
 public:
  TSnapshotApp(VirtualTerminal& terminal, EventLog* log);

  void GetEvent(TEvent& event) override;

  // What each snapshot does: record a region (left, top, right, bottom) or, when
  // Check is set, call it instead.
  struct Snapshot {
    TRect Region;
    std::function<void()> Check;
  };
  std::deque<Snapshot> Pending;
  std::vector<std::string> Shots;
  // The attribute of screen cell `where` at snapshot `shot`.
  std::uint8_t ShotAttr(std::size_t shot, TPoint where) const;
  // Where the cursor was, and its shape, at each snapshot.
  std::vector<TPoint> ShotCursor;
  std::vector<CursorShape> ShotCursorShape;

 private:
  VirtualTerminal& terminal_;
  EventLog* log_;
  std::vector<std::vector<std::uint8_t>> attrs_;
};

class ControlTest : public testing::Test {
 protected:
  explicit ControlTest(TPoint size = {40, 12});
  // Fails the test when a scripted snapshot or check never ran: the run ended before
  // the script reached it, so whatever it was to look at was never looked at.
  void TearDown() override;

  // Scripts a snapshot of the screen cells (left, top) to (right, bottom),
  // inclusive, taken when the script reaches it.
  VirtualTerminal& AddSnapshot(int left, int top, int right, int bottom);
  // Scripts a call of `check` at that point of the run (to look at views while a
  // modal dialog runs).
  VirtualTerminal& AddCheck(std::function<void()> check);
  // Runs `dialog` modally on the desktop and returns its ending command.
  std::uint16_t Run(TDialog& dialog);
  // Recomposes the screen.
  void Redraw() { app->Redraw(); }
  // The screen from (left, top) to (right, bottom), inclusive.
  std::string Screen(int left, int top, int right, int bottom) const {
    return terminal.Picture(left, top, right, bottom);
  }

  EventLog log;
  VirtualTerminal terminal;
  std::unique_ptr<TSnapshotApp> app;
  TDesktop* desktop = nullptr;
};

// `picture` without its leading newline, so expected screens can be raw strings.
std::string Pic(std::string_view picture);
