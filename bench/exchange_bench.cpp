// The recipe exchange on the large set: the export of the 20,000 recipes of the
// built recipe list to a QRX file (target 0.3 s) and to a text file, and the import
// of that QRX file with every text into an empty recipe book (target 0.2 s, peak
// memory 64 MB). Each step runs in a child process of a parent that holds nothing,
// so the import's peak memory is its own; medians of five runs.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/qrx_exchange.h"
#include "large_set_support.h"
#include "recipes/recipe_list.h"

namespace {

constexpr int kRuns = 5;

// One measurement a child makes: milliseconds and its peak memory.
struct Measured {
  double Milliseconds = 0;
  double PeakMegabytes = 0;
};

// Runs `step` (which returns false on failure) in a child process and gives back
// what it measured; false when the child failed.
bool MeasureInChild(const std::string& scratch, const std::function<bool(double&)>& step,
                    Measured& measured) {
  const std::string report = scratch + "measured.txt";
  const bool ran = RunInChild([&] {
    double milliseconds = 0;
    if (!step(milliseconds)) return 1;
    std::ofstream(report) << milliseconds << ' ' << PeakResidentMegabytes();
    return 0;
  });
  if (!ran) return false;
  std::ifstream(report) >> measured.Milliseconds >> measured.PeakMegabytes;
  return true;
}

// Opens the database of QUAFPath with an empty recipe list.
void OpenBook() {
  OpenQUAF();
  CreateRecipeList(100);
}

bool Report(const char* what, const std::vector<Measured>& runs, double target, bool withMemory) {
  std::vector<double> times, peaks;
  for (const Measured& run : runs) {
    times.push_back(run.Milliseconds);
    peaks.push_back(run.PeakMegabytes);
  }
  const double median = Median(times);
  std::printf("%s: median %.1f ms", what, median);
  bool met = true;
  if (target > 0) {
    met = median <= target;
    std::printf(" (target %.0f ms: %s)", target, met ? "met" : "NOT MET");
  }
  if (withMemory) {
    const double peak = Median(peaks);
    std::printf(", peak memory %.1f MB (target 64 MB: %s)", peak, peak <= 64 ? "met" : "NOT MET");
    met = met && peak <= 64;
  }
  std::printf("\n");
  return met;
}

}  // namespace

int main() {
  ScratchDirectory large("quaf_exchange_bench");
  ScratchDirectory scratch("quaf_exchange_bench_files");
  QUAFPath = large.Prefix();
  LargeSetSize size;
  if (!WriteLargeSetInChild(size)) return 1;
  const std::string qrx = scratch.Prefix() + "BOOK.QRX";
  const std::string txt = scratch.Prefix() + "BOOK.TXT";

  std::vector<Measured> exports, texts, imports;
  for (int run = 0; run < kRuns; ++run) {
    Measured measured;
    auto exporting = [&](const std::string& file, std::uint16_t format) {
      return [&file, format](double& milliseconds) {
        OpenBook();
        BuildList();
        const auto start = BenchClock::now();
        const bool done = ExportToQRX(file, format).empty();
        milliseconds = MillisecondsSince(start);
        return done && RcpList->GetCount() == 20000;
      };
    };
    QUAFPath = large.Prefix();
    if (!MeasureInChild(scratch.Prefix(), exporting(qrx, QRX), measured)) return 1;
    exports.push_back(measured);
    if (!MeasureInChild(scratch.Prefix(), exporting(txt, TXT), measured)) return 1;
    texts.push_back(measured);

    ScratchDirectory empty("quaf_exchange_bench_empty");
    QUAFPath = empty.Prefix();
    auto importing = [&](double& milliseconds) {
      OpenBook();
      const auto start = BenchClock::now();
      const bool done = ImportFromQRX(qrx).empty();
      milliseconds = MillisecondsSince(start);
      CloseQUAF();
      return done;
    };
    if (!MeasureInChild(scratch.Prefix(), importing, measured)) return 1;
    imports.push_back(measured);
  }
  bool met = Report("export 20,000 recipes to a QRX file", exports, 300, false);
  Report("export 20,000 recipes to a text file", texts, 0, false);
  met &= Report("import 20,000 recipes with texts into an empty book", imports, 200, true);
  std::printf("QRX file %.1f MB\n", static_cast<double>(std::ifstream(qrx, std::ios::ate).tellg()) / 1e6);
  return met ? 0 : 1;
}
