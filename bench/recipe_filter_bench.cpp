// The recipe filter on the large set: a filtered build of the recipe list over all
// 20,000 recipes with a search phrase that no text holds, so every line of every
// text is read (target 150 ms), and one without a phrase that tests the category,
// both gravity ranges and the alcohol range of every recipe (target 30 ms). The real
// application runs on a virtual terminal; the set is written by a child process.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/quaf_path.h"
#include "framework/terminal/virtual_terminal.h"
#include "large_set_support.h"
#include "recipes/recipe_filter.h"
#include "recipes/recipe_list.h"
#include "shell/quaf_app.h"

namespace {

constexpr int kRuns = 21;

// Builds the list kRuns times under `filter`; false when it does not hold `expected`
// recipes (-1: any number).
bool MeasureFilteredBuild(const TFilterRec& filter, int expected, std::vector<double>& times) {
  *FilterRec = filter;
  RecipeFiltered = true;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = BenchClock::now();
    BuildList();
    times.push_back(MillisecondsSince(start));
  }
  if (expected >= 0 && RcpList->GetCount() != expected) {
    std::printf("the filtered list holds %d recipes, not %d\n", RcpList->GetCount(), expected);
    return false;
  }
  std::printf("(%d recipes passed)\n", RcpList->GetCount());
  return true;
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_recipe_filter_bench");
  QUAFPath = directory.Prefix();
  LargeSetSize size;
  if (!WriteLargeSetInChild(size)) return 1;

  VirtualTerminal terminal({80, 25});
  TQuafApp app(terminal);
  FilterRec = std::make_unique<TFilterRec>();
  bool met = true;

  TFilterRec phrase;
  const std::string text = "no text holds this\r\nnor this";
  std::memcpy(phrase.dbflText, text.data(), text.size());
  phrase.dbflTextLen = static_cast<std::uint16_t>(text.size());
  std::vector<double> withPhrase;
  if (!MeasureFilteredBuild(phrase, 0, withPhrase)) return 1;
  met &= ReportMedian("filter with a phrase, every text read", withPhrase, 150);

  TFilterRec ranges;
  ranges.dbflCategory = "Ale";
  ranges.dbflMinSG = "1.040";
  ranges.dbflMaxSG = "1.090";
  ranges.dbflMaxFG = "1.015";
  ranges.dbflMinAlc = "3.0";
  ranges.dbflMaxAlc = "7.5";
  std::vector<double> withoutPhrase;
  if (!MeasureFilteredBuild(ranges, -1, withoutPhrase)) return 1;
  met &= ReportMedian("filter without a phrase", withoutPhrase, 30);

  app.Done();
  return met ? 0 : 1;
}
