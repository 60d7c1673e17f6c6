// Appending the 20,000 recipes of the large set, each with its text, to an empty
// recipe table with both recipe indexes open: the time of all, and of the first and
// the second 10,000 (which must not grow much, as identifiers only grow); then the
// same appends inside one IndexBurst that holds its appends, as an import makes them. The texts are made
// before the clock starts. Medians of several runs, each in a fresh table.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "large_set_support.h"
#include "quaf_indexes_support.h"

namespace {

constexpr int kRuns = 5;
constexpr int kRecipes = 20000;

// Creates an empty recipe table with its two indexes and opens them in work area 1.
void OpenEmptyRecipes() {
  kit::Select(dbQUAFRCP);
  CreateQUAFRCP();
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  for (const QuafIndex& index : kQuafIndexes) {
    if (index.Area != dbQUAFRCP) continue;
    kit::MakeIndex(index.Key, QUAFPath + index.BuildSpec);
    kit::Set_Index_To(QUAFPath + index.OpenSpec, index.Key, index.Order);
  }
}

}  // namespace

int main() {
  kit::Set_Century_On();
  std::vector<std::vector<std::string>> texts;
  texts.reserve(kRecipes);
  for (int id = 1; id <= kRecipes; ++id) texts.push_back(RecipeText(id));

  std::vector<double> firstHalves, secondHalves, totals, bursts;
  for (int run = 0; run < kRuns; ++run) {
    ScratchDirectory directory("quaf_recipe_append_bench");
    QUAFPath = directory.Prefix();
    OpenEmptyRecipes();
    double halves[2];
    for (int half = 0; half < 2; ++half) {
      auto start = BenchClock::now();
      for (int id = half * kRecipes / 2 + 1; id <= (half + 1) * kRecipes / 2; ++id) {
        FillRecipe(id);
        AppendRecipeWithText(texts[static_cast<std::size_t>(id - 1)]);
      }
      halves[half] = MillisecondsSince(start);
    }
    kit::CloseDatabases();
    firstHalves.push_back(halves[0]);
    secondHalves.push_back(halves[1]);
    totals.push_back(halves[0] + halves[1]);
  }
  for (int run = 0; run < kRuns; ++run) {
    ScratchDirectory directory("quaf_recipe_append_bench");
    QUAFPath = directory.Prefix();
    OpenEmptyRecipes();
    auto start = BenchClock::now();
    kit::IndexBurst burst(kit::IndexBurst::Appends::kHeld);
    for (int id = 1; id <= kRecipes; ++id) {
      FillRecipe(id);
      AppendRecipeWithText(texts[static_cast<std::size_t>(id - 1)]);
    }
    burst.End();
    bursts.push_back(MillisecondsSince(start));
    kit::CloseDatabases();
  }
  double first = Median(firstHalves), second = Median(secondHalves);
  std::printf("append %d recipes with texts, two indexes open: %7.1f ms (target <= 500)\n", kRecipes,
              Median(totals));
  std::printf("  first 10,000: %7.1f ms, second 10,000: %7.1f ms, ratio %.2f (target <= 1.30)\n", first,
              second, second / first);
  std::printf("the same in one IndexBurst holding them (an import): %7.1f ms\n", Median(bursts));
  return 0;
}
