/*
 * Draws repeatable recipe names and times single keys through an application. The names come from
 * one seeded stream, so the same calls in the same order give the same list. The caller collects
 * the times from `TimeKey` and hands them to `ReportKeyTimes` for the verdict.
 */
#include "key_search_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "framework/application.h"

std::uint32_t TNumbers::Next() {
  // The state wraps at 32 bits. The shift drops the low bits, which repeat soonest in such a
  // generator, and leaves 0 to 16,777,215.
  state_ = state_ * 1664525u + 1013904223u;
  return state_ >> 8;
}

int TNumbers::Below(int limit) {
  return static_cast<int>(Next() % static_cast<std::uint32_t>(limit));
}

std::string DrawRecipeName(TNumbers& numbers) {
  static const char* const kStyles[] = {"Amber", "Bitter", "Bock",   "Brown", "Dunkel", "Kolsch", "Lager",
                                        "Mild",  "Pale",   "Porter", "Stout", "Weizen", "Wit",    "Scotch"};
  static const char* const kWords[] = {"Ale", "Special", "Extra", "Old",   "Winter", "Summer", "Harvest",
                                       "Dry", "Sweet",   "Red",   "Black", "Gold",   "Smoked", "Oatmeal"};
  std::string name = kStyles[numbers.Below(14)];
  name += ' ';
  name += kWords[numbers.Below(14)];
  name += ' ';
  name += std::to_string(numbers.Below(100000));
  return name;
}

double TimeKey(TApplication& app, std::uint16_t keyCode) {
  auto start = std::chrono::steady_clock::now();
  TEvent event = MakeKeyEvent(keyCode);
  app.HandleEvent(event);
  app.Redraw();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `keys` must not be empty. The 99.9 % figure is the sorted entry at size * 999 / 1000: index 9990
// of 10,000 keys, but the worst time itself for 1,000 keys or fewer.
bool ReportKeyTimes(const char* what, std::vector<double> keys) {
  std::sort(keys.begin(), keys.end());
  double total = 0;
  for (double key : keys) total += key;
  const double worst = keys.back();
  std::printf("%s: %zu keys, mean %.4f ms, 99.9%% %.4f ms, worst %.4f ms\n", what, keys.size(),
              total / static_cast<double>(keys.size()), keys[keys.size() * 999 / 1000], worst);
  std::printf("target: every key at most 1 ms: %s\n", worst <= 1.0 ? "met" : "NOT MET");
  return worst <= 1.0;
}
