// Pack of the large set after half of every table's records were marked deleted:
// every table packed with its memo file and its open indexes rebuilt. Each run packs a
// fresh copy of the set; prints the medians of several runs, per table and in all.
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "large_set_support.h"

namespace {

constexpr int kRuns = 5;
constexpr const char* kTables[] = {"QUAFRCP", "QUAFLOG", "QUAFHOP", "QUAFTST"};

// Marks every second record of the current table deleted.
void DeleteHalf() {
  for (std::int32_t n = 2; n <= kit::RecCount(); n += 2) {
    kit::Go(n);
    kit::DeleteRec();
  }
}

}  // namespace

int main() {
  ScratchDirectory master("quaf_pack_bench_set");
  QUAFPath = master.Prefix();
  if (!WriteLargeSetInChild()) return 1;
  std::vector<double> totals;
  std::vector<std::vector<double>> each(std::size(kTables));
  std::int32_t kept[std::size(kTables)] = {};
  for (int run = 0; run < kRuns; ++run) {
    ScratchDirectory work("quaf_pack_bench");
    CopyFiles(master.Prefix(), work.Prefix());
    QUAFPath = work.Prefix();
    OpenLargeSet();
    for (int area = dbQUAFRCP; area <= dbQUAFTST; ++area) {
      kit::Select(area);
      DeleteHalf();
    }
    double total = 0;
    for (int area = dbQUAFRCP; area <= dbQUAFTST; ++area) {
      kit::Select(area);
      auto start = BenchClock::now();
      kit::Pack();
      each[static_cast<std::size_t>(area - 1)].push_back(MillisecondsSince(start));
      total += each[static_cast<std::size_t>(area - 1)].back();
      kept[area - 1] = kit::RecCount();
    }
    totals.push_back(total);
    kit::CloseDatabases();
  }
  for (std::size_t i = 0; i < std::size(kTables); ++i)
    std::printf("Pack %s (%6d records kept):          %7.1f ms\n", kTables[i], kept[i], Median(each[i]));
  std::printf("Pack of the large set, half deleted:           %7.1f ms (target <= 600)\n", Median(totals));
  return 0;
}
