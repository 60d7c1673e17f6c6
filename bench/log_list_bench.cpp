// Measures the brew log on the large set: building the log selection list of all
// 50,000 entries (target 50 ms) and of one recipe's entries (target 1 ms), and
// opening a log window on a stored entry with its notes, its fields loaded and the
// window drawn (target 2 ms). Medians of several runs and the slowest run.
//   usage: log_list_bench
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/window_commands.h"
#include "app/window_numbers.h"
#include "bench_support.h"
#include "brewlog/log_list.h"
#include "brewlog/log_window.h"
#include "brewlog/open_log.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "framework/application.h"
#include "framework/terminal/virtual_terminal.h"
#include "large_set_support.h"

namespace {

constexpr int kFullRuns = 9;
constexpr int kSamples = 500;

void Report(const char* what, const std::vector<double>& times, double target) {
  double worst = *std::max_element(times.begin(), times.end());
  std::printf("%-44s median %7.3f ms, slowest %7.3f ms (target <= %g)\n", what, Median(times), worst, target);
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_log_list_bench");
  QUAFPath = directory.Prefix();
  const LargeSetSize size;
  if (!WriteLargeSetInChild(size)) return 1;
  OpenLargeSet();

  VirtualTerminal terminal({80, 25});
  TApplication app(terminal);
  app.Initialize();
  CreateWindowNumberPool();
  DisableWindowDependentCommands();
  CreateLogList();

  std::vector<double> full;
  for (int run = 0; run < kFullRuns; ++run) {
    auto start = BenchClock::now();
    BuildLogList(0);
    full.push_back(MillisecondsSince(start));
  }
  if (LogList->GetCount() != size.LogEntries) {
    std::printf("the list holds %d lines, not %d\n", LogList->GetCount(), size.LogEntries);
    return 1;
  }
  Report("log list of every entry", full, 50);

  BuildLogList(1);  // frees the whole log's lines, which the first sample would pay for
  std::vector<double> recipe;
  int lines = 0;
  for (int sample = 0; sample < kSamples; ++sample) {
    std::int32_t id = 1 + sample * (size.Recipes / kSamples);
    auto start = BenchClock::now();
    BuildLogList(id);
    recipe.push_back(MillisecondsSince(start));
    lines += LogList->GetCount();
  }
  Report("log list of one recipe", recipe, 1);
  std::printf("  (%.1f lines a recipe on average, the new-entry line included)\n",
              static_cast<double>(lines) / kSamples);

  std::vector<double> open;
  for (int sample = 0; sample < kSamples; ++sample) {
    std::int32_t id = 1 + sample * (size.LogEntries / kSamples);
    auto start = BenchClock::now();
    TLogWindow* window = OpenLogWindow(0, id);
    open.push_back(MillisecondsSince(start));
    if (window == nullptr || window->LogRecNo != id) {
      std::printf("log entry %d did not open\n", id);
      return 1;
    }
    TView::Destroy(window);
  }
  Report("opening a log window with its notes", open, 2);

  FreeLogList();
  FreeWindowNumberPool();
  kit::CloseDatabases();
  std::printf("peak resident memory: %.1f MB\n", PeakResidentMegabytes());
  return 0;
}
