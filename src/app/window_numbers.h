// Numbering of the recipe, template and log windows: the pool of free numbers 1 to 9
// (shown in a window's frame, selected with Alt-1 ... Alt-9), the count of open
// numbered windows that drives command enabling, the bounds rule, and the ticket by
// which a window holds its number and its place in the count.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/collection.h"
#include "framework/program.h"
#include "framework/rect.h"

// The number of open recipe, template and log windows. 0 while none is open.
extern std::int16_t WinCount;

// The free window numbers as the texts "1" to "9", sorted; null outside a run
// (CreateWindowNumberPool makes it, FreeWindowNumberPool frees it).
extern std::unique_ptr<TStringCollection> WinNoCollection;

// Makes the pool with all nine numbers and sets WinCount to 0.
void CreateWindowNumberPool();
// Frees the pool; numbers given back afterwards are dropped.
void FreeWindowNumberPool();

// Removes and returns the lowest free number; 0 when all nine are in use (or there
// is no pool).
int NextWind();

// Puts `number` back into the pool. Does nothing for 0, for a number the pool holds
// already, or when there is no pool.
void GiveBackWindowNumber(int number);

// The bounds of the window numbered `number`, in desktop coordinates:
// (number - 1, number - 1) to (80, 23), so each number sits one column right and
// one row lower than the one before and window 1 fills the 80 x 23 desktop. A
// window without a number (0) starts at (-1, -1).
TRect NumberedWindowBounds(int number);

// A counted window's share of the numbering. Taking one counts a window in
// WinCount and takes the next free number; when the ticket ends (with the window
// that holds it, or in the creation path when no window resulted) it gives the
// number back, uncounts the window and greys the window commands when it was the
// last (DisableQuafCommandsIfNoneOpen). Moving it hands the share on, so a window
// is counted exactly once whatever happens while it is built.
class TWindowTicket {
 public:
  TWindowTicket();
  ~TWindowTicket();
  TWindowTicket(TWindowTicket&& other) noexcept;
  TWindowTicket& operator=(TWindowTicket&&) = delete;
  TWindowTicket(const TWindowTicket&) = delete;
  TWindowTicket& operator=(const TWindowTicket&) = delete;

  // The window number taken (0 when none was free).
  int Number() const { return number_; }

 private:
  int number_;
  bool held_ = true;
};

// The creation path of a counted window: takes a ticket, builds the window with
// `make(bounds, ticket)` on the bounds of the ticket's number (the window keeps the
// ticket), and passes it through ValidView. Returns the window, ready for the
// caller's last touches and Insert; empty when none resulted, the ticket then
// having given everything back. `make` returns a std::unique_ptr<W>.
template <class W, class Make>
std::unique_ptr<W> MakeNumberedWindow(Make&& make) {
  TWindowTicket ticket;
  TRect bounds = NumberedWindowBounds(ticket.Number());
  std::unique_ptr<W> window = std::forward<Make>(make)(bounds, std::move(ticket));
  return TProgram::Application->ValidView(std::move(window));
}
