// Measures QUAF's start-up of the database on the large set: OpenQUAF with every
// index valid, and OpenQUAF after all seven index files were deleted (so that it
// rebuilds each of them and opens it again). Medians of several runs, each closed
// with CloseQUAF; the page cache is warm, as at a second start of the program.
//   usage: open_quaf_bench
#include <cstdio>
#include <filesystem>

#include "bench_support.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "large_set_support.h"

namespace {

constexpr int kRuns = 7;
const char* const kIndexFiles[] = {"RCPID.IND",  "RCPNAM.IND", "LOGID.IND", "RCPLID.IND",
                                   "HOPLID.IND", "HOPNAM.IND", "TSTID.IND"};

// The median time of OpenQUAF, with `prepare` run before each (not timed).
template <class Prepare>
double MedianOpen(Prepare prepare) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    auto start = BenchClock::now();
    OpenQUAF();
    times.push_back(MillisecondsSince(start));
    CloseQUAF();
  }
  return Median(times);
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_open_bench");
  QUAFPath = directory.Prefix();
  if (!WriteLargeSetInChild()) return 1;
  double valid = MedianOpen([] {});
  double rebuilt = MedianOpen([] {
    for (const char* name : kIndexFiles) std::filesystem::remove(QUAFPath + name);
  });
  std::printf("OpenQUAF, every index valid:          %7.1f ms (target <= 30)\n", valid);
  std::printf("OpenQUAF, all seven indexes deleted:  %7.1f ms (target <= 300)\n", rebuilt);
  std::printf("peak resident memory:                 %7.1f MB\n", PeakResidentMegabytes());
  return 0;
}
