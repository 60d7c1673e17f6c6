// Navigation and search on the large set: opening it as the program's start-up does,
// walking all recipes in identifier order through the index, 10,000 random Finds by
// name, and the peak resident memory with everything open and every table walked in
// every order. The set is written by a child process, so its memory does not count.
// Prints medians of several runs.
#include <cstdio>
#include <random>

#include "bench_support.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "large_set_support.h"

namespace {

constexpr int kWalkRuns = 9;
constexpr int kFindRuns = 5;
constexpr int kFinds = 10000;

// Walks the current work area in order `order` from the top; the records visited.
int WalkAll(int order) {
  kit::Set_Order_To(order);
  int visited = 0;
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) ++visited;
  return visited;
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_navigation_bench");
  QUAFPath = directory.Prefix();
  LargeSetSize size;
  auto start = BenchClock::now();
  if (!WriteLargeSetInChild(size)) return 1;
  double writeMs = MillisecondsSince(start);

  start = BenchClock::now();
  OpenLargeSet();
  double openMs = MillisecondsSince(start);

  kit::Select(dbQUAFRCP);
  std::vector<double> walks;
  int walked = 0;
  for (int run = 0; run < kWalkRuns; ++run) {
    start = BenchClock::now();
    walked = WalkAll(1);
    walks.push_back(MillisecondsSince(start));
  }

  std::mt19937 random(20240601);
  std::vector<double> finds;
  int missed = 0;
  kit::Set_Order_To(2);
  for (int run = 0; run < kFindRuns; ++run) {
    std::vector<int> ids(kFinds);
    for (int& id : ids) id = 1 + static_cast<int>(random() % static_cast<unsigned>(size.Recipes));
    std::vector<std::string> names;
    names.reserve(ids.size());
    for (int id : ids) names.push_back(RecipeName(id));
    start = BenchClock::now();
    for (std::size_t i = 0; i < names.size(); ++i) {
      kit::Find(names[i]);
      if (!kit::Found || QUAFRCP._ID_RCP != ids[i]) ++missed;
    }
    finds.push_back(MillisecondsSince(start) * 1000.0 / kFinds);
  }

  long long everyWalk = 0;
  for (int area = dbQUAFRCP; area <= dbQUAFTST; ++area) {
    kit::Select(area);
    everyWalk += WalkAll(1);
    if (area != dbQUAFTST) everyWalk += WalkAll(2);
  }

  std::printf("large set written through the kit (child):  %9.0f ms\n", writeMs);
  std::printf("open the four tables and seven indexes:     %9.1f ms\n", openMs);
  std::printf("walk %d recipes in identifier order:     %9.2f ms (target <= 20)\n", walked, Median(walks));
  std::printf("%d random Finds by name:                 %9.2f us each (target <= 10)%s\n", kFinds,
              Median(finds), missed ? " MISSED SOME" : "");
  std::printf("every table walked in every order:          %9lld records\n", everyWalk);
  std::printf("peak resident memory, open and walked:      %9.1f MB (target <= 64)\n",
              PeakResidentMegabytes());
  kit::CloseDatabases();
  return missed == 0 ? 0 : 1;
}
