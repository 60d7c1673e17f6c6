// The recipe book on the large set, as the program uses it: building the recipe list
// of 20,000 recipes in either sort order (it runs at every start; target 15 ms),
// type-ahead in the recipe selection (at most 1 ms a key, the worst included),
// opening a recipe from the list into its window (2 ms) and saving a changed recipe
// into the table (record, text and both indexes; 5 ms), and the peak memory with the
// list built (64 MB). The real application runs on a virtual terminal; the set is
// written by a child process, so its memory does not count.
#include <cstdio>
#include <string>
#include <vector>

#include "app/history.h"
#include "bench_support.h"
#include "db/quaf_path.h"
#include "framework/desktop.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/virtual_terminal.h"
#include "key_search_support.h"
#include "large_set_support.h"
#include "recipes/recipe_list.h"
#include "recipes/recipe_window.h"
#include "shell/quaf_app.h"

namespace {

constexpr int kBuildRuns = 31;
constexpr int kSearches = 2000;
constexpr int kOpens = 200;
constexpr int kSaves = 200;

// Builds the list kBuildRuns times in sort order `order`; false when it does not
// hold every recipe.
bool MeasureBuild(int order, const LargeSetSize& size, std::vector<double>& times) {
  SortOrder = static_cast<std::int16_t>(order);
  for (int run = 0; run < kBuildRuns; ++run) {
    const auto start = BenchClock::now();
    BuildList();
    times.push_back(MillisecondsSince(start));
    if (RcpList->GetCount() != size.Recipes) {
      std::printf("the list holds %d of %d recipes\n", RcpList->GetCount(), size.Recipes);
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_recipe_list_bench");
  QUAFPath = directory.Prefix();
  LargeSetSize size;
  if (!WriteLargeSetInChild(size)) return 1;

  VirtualTerminal terminal({80, 25});
  TQuafApp app(terminal);
  bool met = true;

  std::vector<double> byCategory;
  std::vector<double> byName;
  if (!MeasureBuild(0, size, byCategory) || !MeasureBuild(1, size, byName)) return 1;
  met &= ReportMedian("build the recipe list by category", byCategory, 15);
  met &= ReportMedian("build the recipe list by name", byName, 15);

  // Type-ahead in the recipe selection (by name): each name typed and taken back.
  TNumbers numbers;
  auto* dialog = app.Desktop->Insert(RecipeDialog());
  dialog->LB->Select();
  std::vector<double> keys;
  int found = 0;
  for (int search = 0; search < kSearches; ++search) {
    const int target = numbers.Below(RcpList->GetCount());
    const std::string text(RcpList->Entry(target)->RcpName());
    for (char ch : text) keys.push_back(TimeKey(app, CharKeyCode(static_cast<std::uint8_t>(ch))));
    if (dialog->LB->Focused == target) ++found;
    for (std::size_t i = 0; i < text.size(); ++i) keys.push_back(TimeKey(app, kbBack));
  }
  app.Desktop->Delete(dialog);
  if (found != kSearches) {
    std::printf("the search found %d of %d names\n", found, kSearches);
    return 1;
  }
  met &= ReportKeyTimes("type-ahead in the recipe selection", keys);

  // Opening a recipe from the list: the window made, its text loaded, inserted and
  // drawn.
  std::vector<double> opens;
  std::vector<TEditWindow*> opened;
  for (int run = 0; run < kOpens; ++run) {
    const TRcpRecords* entry = RcpList->Entry(numbers.Below(RcpList->GetCount()));
    const auto start = BenchClock::now();
    TEditWindow* window = app.OpenEditor('S', entry->RcpName(), true, entry->RcpID);
    app.Redraw();
    opens.push_back(MillisecondsSince(start));
    if (window == nullptr || window->Editor->BufLen() == 0) {
      std::printf("recipe %d did not open\n", entry->RcpID);
      return 1;
    }
    window->Close();
    app.Redraw();
  }
  met &= ReportMedian("open a recipe from the list", opens, 2);

  // Saving a changed recipe: the details dialog confirmed, the replacement
  // confirmed, the record and a new text written and both indexes kept.
  std::vector<double> saves;
  for (int run = 0; run < kSaves; ++run) {
    const TRcpRecords* entry = RcpList->Entry(numbers.Below(RcpList->GetCount()));
    auto* window = static_cast<TRecipeWindow*>(app.OpenEditor('S', entry->RcpName(), true, entry->RcpID));
    window->Editor->InsertText("Changed. ", false);
    terminal.AddKey(kbEnter).AddText("y");
    const auto start = BenchClock::now();
    const bool saved = window->SaveInQuaf();
    app.Redraw();
    saves.push_back(MillisecondsSince(start));
    if (!saved) {
      std::printf("recipe %d was not saved\n", window->QUAFRcpID);
      return 1;
    }
    window->Close();
    app.Redraw();
  }
  met &= ReportMedian("save a changed recipe", saves, 5);

  const double peak = PeakResidentMegabytes();
  std::printf("peak resident memory with the list built: %.1f MB (target 64 MB: %s)\n", peak,
              peak <= 64 ? "met" : "NOT MET");
  met &= peak <= 64;
  app.Done();
  return met ? 0 : 1;
}
