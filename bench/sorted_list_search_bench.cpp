// Measures incremental search in a sorted list box of 20,000 recipe names: each
// typed character (and Backspace) routed from the program to the focused list box,
// the search, the focus move and the full recomposition of the 80x25 screen that
// follows every event (target: at most 1 ms a key, the worst key included).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/collection.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/scroll_bar.h"
#include "framework/sorted_list_box.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "key_search_support.h"

namespace {

constexpr int kItems = 20000;
constexpr int kSearches = 4000;

}  // namespace

int main() {
  VirtualTerminal terminal({80, 25});
  TApplication app(terminal);
  app.Initialize();

  TNumbers numbers;
  TStringCollection recipes(kItems, 0);
  while (recipes.GetCount() < kItems) recipes.Insert(DrawRecipeName(numbers));

  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 20), "Recipe Selection");
  dialog->Options |= ofCentered;
  auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(40, 2, 41, 17)));
  auto* list = dialog->Insert(std::make_unique<TSortedListBox>(TRect(2, 2, 40, 17), 1, bar));
  list->NewList(&recipes);
  app.Desktop->Insert(std::move(dialog));

  std::vector<double> keys;
  auto press = [&](std::uint16_t keyCode) { keys.push_back(TimeKey(app, keyCode)); };
  int found = 0;
  for (int search = 0; search < kSearches; ++search) {
    std::string target(recipes.TextAt(numbers.Below(kItems)));
    std::size_t length = 1 + static_cast<std::size_t>(numbers.Below(static_cast<int>(target.size())));
    for (std::size_t i = 0; i < length; ++i) press(CharKeyCode(static_cast<std::uint8_t>(target[i])));
    if (list->SearchText() == target.substr(0, length)) ++found;
    for (std::size_t i = 0; i < length; ++i) press(kbBack);
  }
  if (found != kSearches) {
    std::printf("the search found %d of %d prefixes\n", found, kSearches);
    return 1;
  }

  return ReportKeyTimes("incremental search over 20000 sorted items", keys) ? 0 : 1;
}
