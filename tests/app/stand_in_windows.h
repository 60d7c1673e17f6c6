// Stand-ins for the numbered windows of the modules, as far as numbering and
// command enabling go: the tests of the program layer and of the shell open them
// through the creation path that the real recipe and log windows use.
#pragma once

#include <cstdint>

#include "app/window_numbers.h"
#include "framework/window.h"

// A recipe window: made through MakeNumberedWindow, it holds its ticket, is
// tileable and enables QuafCommands when created. `valid` false makes it fail
// ValidView.
class TTestRecipeWindow : public TWindow {
 public:
  TTestRecipeWindow(const TRect& bounds, TWindowTicket ticket, bool valid = true);
  bool Valid(std::uint16_t command) override;
  TWindowTicket Ticket;

 private:
  bool valid_;
};

// A log window likewise: it enables the commands as a new log window does and
// follows its selection with the log-window commands.
class TTestLogWindow : public TWindow {
 public:
  TTestLogWindow(const TRect& bounds, TWindowTicket ticket);
  ~TTestLogWindow() override;
  void SetState(std::uint16_t flags, bool enable) override;
  TWindowTicket Ticket;
};

// Opens a stand-in through the creation path and inserts it into the application's
// desktop; null when none resulted.
TTestRecipeWindow* OpenTestRecipeWindow(bool valid = true);
TTestLogWindow* OpenTestLogWindow();
