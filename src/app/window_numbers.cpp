/*
 * Lends the numbers 1 to 9 to windows through tickets and counts the tickets held.
 * CreateWindowNumberPool has to run before the first ticket, as it resets both.
 */
#include "app/window_numbers.h"

#include <string>

#include "app/window_commands.h"

std::int16_t WinCount = 0;
std::unique_ptr<TStringCollection> WinNoCollection;

void CreateWindowNumberPool() {
  WinCount = 0;
  WinNoCollection = std::make_unique<TStringCollection>(9, 0);
  for (int number = 1; number <= 9; ++number) WinNoCollection->Insert(std::to_string(number));
}

void FreeWindowNumberPool() {
  WinNoCollection.reset();
}

int NextWind() {
  // With nine numbers out, a tenth ticket gets 0 but still counts in WinCount.
  if (!WinNoCollection || WinNoCollection->GetCount() == 0) return 0;
  // The pool holds only "1" ... "9", so text order is number order.
  int number = std::stoi(std::string(WinNoCollection->TextAt(0)));
  WinNoCollection->AtFree(0);
  return number;
}

void GiveBackWindowNumber(int number) {
  if (number == 0 || !WinNoCollection) return;
  WinNoCollection->Insert(std::to_string(number));
}

TRect NumberedWindowBounds(int number) {
  // Number 3 starts at 2,2; the far corner stays put.
  return TRect(number - 1, number - 1, 80, 23);
}

TWindowTicket::TWindowTicket() {
  ++WinCount;
  number_ = NextWind();
}

TWindowTicket::TWindowTicket(TWindowTicket&& other) noexcept : number_(other.number_) {
  // Without this both tickets would return the same number and lower WinCount twice.
  other.held_ = false;
}

TWindowTicket::~TWindowTicket() {
  if (!held_) return;
  GiveBackWindowNumber(number_);
  --WinCount;
  DisableQuafCommandsIfNoneOpen(WinCount);
}
