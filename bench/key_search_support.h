// What the search benchmarks of the list views share: a fixed stream of numbers,
// the recipe names drawn from it, the timing of one key from the program to the
// screen, and the summary of the times against the 1 ms a key target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TApplication;

// A deterministic stream of numbers (a linear congruential generator), so every run
// measures the same list and the same keys.
class TNumbers {
 public:
  std::uint32_t Next();
  // A number from 0 to `limit` - 1.
  int Below(int limit);

 private:
  std::uint32_t state_ = 12345;
};

// A recipe name such as "Pale Harvest 4711", drawn from `numbers`.
std::string DrawRecipeName(TNumbers& numbers);

// Milliseconds for `keyCode` handled by `app` and the screen recomposed after it.
double TimeKey(TApplication& app, std::uint16_t keyCode);

// Prints the number of keys, their mean, 99.9 % and worst time after `what`, and
// whether every key took at most 1 ms; returns that.
bool ReportKeyTimes(const char* what, std::vector<double> keys);
