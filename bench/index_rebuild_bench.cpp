// Rebuilding all seven indexes of the large set from scratch with MakeIndex, as the
// program's start-up does for indexes that do not open (the tables are open, the
// indexes are not): each index's time and the total, medians of several runs.
#include <cstdio>

#include "bench_support.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "large_set_support.h"
#include "quaf_indexes_support.h"

namespace {

constexpr int kRuns = 7;

}  // namespace

int main() {
  ScratchDirectory directory("quaf_index_rebuild_bench");
  QUAFPath = directory.Prefix();
  if (!WriteLargeSetInChild()) return 1;
  UseLargeSetTables();
  std::vector<double> totals;
  std::vector<std::vector<double>> each(kQuafIndexCount);
  for (int run = 0; run < kRuns; ++run) {
    double total = 0;
    for (int i = 0; i < kQuafIndexCount; ++i) {
      const QuafIndex& index = kQuafIndexes[i];
      kit::Select(index.Area);
      auto start = BenchClock::now();
      kit::MakeIndex(index.Key, QUAFPath + index.BuildSpec);
      each[static_cast<std::size_t>(i)].push_back(MillisecondsSince(start));
      total += each[static_cast<std::size_t>(i)].back();
    }
    totals.push_back(total);
  }
  for (int i = 0; i < kQuafIndexCount; ++i) {
    kit::Select(kQuafIndexes[i].Area);
    std::printf("MakeIndex %-18s over %6d records: %7.1f ms\n", kQuafIndexes[i].BuildSpec, kit::RecCount(),
                Median(each[static_cast<std::size_t>(i)]));
  }
  std::printf("all seven indexes rebuilt:                       %7.1f ms (target <= 300)\n", Median(totals));
  kit::CloseDatabases();
  return 0;
}
