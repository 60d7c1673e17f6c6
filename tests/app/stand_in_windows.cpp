/*
 * Supplies two window classes that carry a window number and switch commands on and off, and the
 * functions that open them. Each Open function hands MakeNumberedWindow a builder, which gets the
 * bounds and a ticket and moves the ticket into the window. Only a window that results is inserted
 * into the desktop.
 */
#include "stand_in_windows.h"

#include <memory>

#include "app/window_commands.h"
#include "framework/desktop.h"
#include "framework/program.h"

// The base class is initialised before the members, so the number is read before the ticket is
// moved away.
TTestRecipeWindow::TTestRecipeWindow(const TRect& bounds, TWindowTicket ticket, bool valid)
    : TWindow(bounds, "Recipe", ticket.Number()), Ticket(std::move(ticket)), valid_(valid) {
  Options |= ofTileable;
  EnableQuafCommands();
}

bool TTestRecipeWindow::Valid(std::uint16_t command) {
  // The flag answers cmValid alone; any other command, closing included, is agreed to.
  return command != cmValid || valid_;
}

TTestLogWindow::TTestLogWindow(const TRect& bounds, TWindowTicket ticket)
    : TWindow(bounds, "Log Details", ticket.Number()), Ticket(std::move(ticket)) {
  Options |= ofTileable;
  EnableQuafCommandsButSaveAndPack();
}

TTestLogWindow::~TTestLogWindow() {
  // Once this destructor has run, a state change made by the base class no longer reaches the
  // override below, so a selected window greys its commands here.
  if (Owner() != nullptr && GetState(sfSelected)) EnableLogWindowCommands(false);
}

void TTestLogWindow::SetState(std::uint16_t flags, bool enable) {
  TWindow::SetState(flags, enable);
  if (flags & sfSelected) EnableLogWindowCommands(enable);
}

TTestRecipeWindow* OpenTestRecipeWindow(bool valid) {
  auto window = MakeNumberedWindow<TTestRecipeWindow>([valid](const TRect& bounds, TWindowTicket ticket) {
    return std::make_unique<TTestRecipeWindow>(bounds, std::move(ticket), valid);
  });
  return window ? TProgram::Application->Desktop->Insert(std::move(window)) : nullptr;
}

TTestLogWindow* OpenTestLogWindow() {
  auto window = MakeNumberedWindow<TTestLogWindow>([](const TRect& bounds, TWindowTicket ticket) {
    return std::make_unique<TTestLogWindow>(bounds, std::move(ticket));
  });
  return window ? TProgram::Application->Desktop->Insert(std::move(window)) : nullptr;
}
