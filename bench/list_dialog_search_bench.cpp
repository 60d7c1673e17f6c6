// Measures type-ahead in a list dialog of 20,000 recipe names: each typed character
// (and Backspace) routed from the program to the dialog, the search in the list,
// the focus move, the search line, and the full recomposition of the 80x25 screen
// that follows every event (target: at most 1 ms a key, the worst key included).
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
#include "key_search_support.h"

namespace {

constexpr int kItems = 20000;
constexpr int kSearches = 4000;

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
    auto name = std::make_unique<TStringItem>(DrawRecipeName(numbers));
    if (recipes.Insert(name.get())) name.release();
  }

  TRect bounds(0, 0, 50, 20);
  auto made = std::make_unique<TSortedListDialog>(bounds, "Recipe Selection", listflags::sfSearch, &recipes,
                                                  "Recipe Name");
  made->Options |= ofCentered;
  TSortedListDialog* dialog = app.Desktop->Insert(std::move(made));

  std::vector<double> keys;
  auto press = [&](std::uint16_t keyCode) { keys.push_back(TimeKey(app, keyCode)); };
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

  return ReportKeyTimes("type-ahead over 20000 sorted items", keys) ? 0 : 1;
}
