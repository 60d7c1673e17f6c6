// Measures type-ahead in a list dialog of 20,000 recipe names: each typed character
// (and Backspace) routed from the program to the dialog, the search in the list,
// the focus move, the search line, and the full recomposition of the 80x25 screen
// that follows every event (target: at most 1 ms a key, the worst key included).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/list_dialog.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"

namespace {

constexpr int kItems = 20000;
constexpr int kSearches = 4000;

// A deterministic stream of numbers (a linear congruential generator), so every run
// measures the same list and the same keys.
class TNumbers {
 public:
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(limit)); }

 private:
  std::uint32_t state_ = 12345;
};

std::string RecipeName(TNumbers& numbers) {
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

// Recipe names, sorted by their text.
class TNameList : public TSortedList {
 public:
  using TSortedList::TSortedList;
  std::string_view KeyOf(const TObject* item) const override {
    return static_cast<const TStringItem*>(item)->Text;
  }
  std::string GetItemText(const TObject* item, std::uint16_t maxLen) const override {
    return static_cast<const TStringItem*>(item)->Text.substr(0, maxLen);
  }
  std::string_view TextAt(int index) const { return KeyOf(At(index)); }
};

}  // namespace

int main() {
  VirtualTerminal terminal({80, 25});
  TApplication app(terminal);
  app.Initialize();

  TNumbers numbers;
  TNameList recipes(kItems, 0);
  while (recipes.GetCount() < kItems) {
    auto name = std::make_unique<TStringItem>(RecipeName(numbers));
    if (recipes.Insert(name.get())) name.release();
  }

  TRect bounds(0, 0, 50, 20);
  auto made = std::make_unique<TSortedListDialog>(bounds, "Recipe Selection", listflags::sfSearch, &recipes,
                                                  "Recipe Name");
  made->Options |= ofCentered;
  TSortedListDialog* dialog = app.Desktop->Insert(std::move(made));

  std::vector<double> keys;
  auto press = [&](std::uint16_t keyCode) {
    auto start = std::chrono::steady_clock::now();
    TEvent event = MakeKeyEvent(keyCode);
    app.HandleEvent(event);
    app.Redraw();
    keys.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  int found = 0;
  for (int search = 0; search < kSearches; ++search) {
    const int target = numbers.Below(kItems);
    const std::string text(recipes.TextAt(target));
    for (char ch : text) press(CharKeyCode(static_cast<std::uint8_t>(ch)));
    if (dialog->LB->Focused == target && dialog->SearchString == text) ++found;
    for (std::size_t i = 0; i < text.size(); ++i) press(kbBack);
  }
  if (found != kSearches) {
    std::printf("the search found %d of %d names\n", found, kSearches);
    return 1;
  }

  std::sort(keys.begin(), keys.end());
  double total = 0;
  for (double key : keys) total += key;
  const double worst = keys.back();
  std::printf("type-ahead over %d sorted items: %zu keys, mean %.4f ms, 99.9%% %.4f ms, worst %.4f ms\n",
              kItems, keys.size(), total / static_cast<double>(keys.size()), keys[keys.size() * 999 / 1000],
              worst);
  std::printf("target: every key at most 1 ms: %s\n", worst <= 1.0 ? "met" : "NOT MET");
  return worst <= 1.0 ? 0 : 1;
}
