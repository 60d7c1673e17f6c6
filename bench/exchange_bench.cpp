// The recipe exchange on the large set: the export of the 20,000 recipes of the
// built recipe list to a QRX file (target 0.3 s), to a text file and to a BeerXML
// file (target 0.5 s, peak memory 64 MB); the import of that QRX file with every
// text into an empty recipe book (target 0.2 s, peak memory 64 MB), and of a
// BeerXML file of 20,000 recipes with ingredients and notes, as another brewing
// program writes them (target 1 s, peak memory 64 MB). Each step runs in a child
// process of a parent that holds nothing, so its peak memory is its own; medians
// of five runs.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/pick_lists.h"
#include "bench_support.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "exchange/beerxml_exchange.h"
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

// A BeerXML file of `count` recipes as another program writes them: the names and
// texts (as notes) of the large set, a style, four fermentables, three hops of a
// hundred varieties, a yeast, a fining and a mash step each.
void WriteBeerXmlFile(const std::string& path, int count) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RECIPES>\n";
  for (int id = 1; id <= count; ++id) {
    out << "<RECIPE>\n<NAME>" << RecipeName(id) << "</NAME>\n<VERSION>1</VERSION>\n<TYPE>All Grain</TYPE>\n"
        << "<BREWER>Bench</BREWER>\n<BATCH_SIZE>" << 19 + id % 5
        << ".0</BATCH_SIZE>\n<BOIL_SIZE>25.0</BOIL_SIZE>\n"
        << "<BOIL_TIME>60</BOIL_TIME>\n<EFFICIENCY>72</EFFICIENCY>\n<OG>1.0" << 40 + id % 30 << "</OG>\n"
        << "<FG>1.0" << 10 + id % 5
        << "</FG>\n<PRIMARY_AGE>7</PRIMARY_AGE>\n<SECONDARY_AGE>14</SECONDARY_AGE>\n"
        << "<STYLE>\n<NAME>Style " << id % 80 << "</NAME>\n<CATEGORY>Ale</CATEGORY>\n<VERSION>1</VERSION>\n"
        << "<TYPE>Ale</TYPE>\n<OG_MIN>1.040</OG_MIN>\n<OG_MAX>1.060</OG_MAX>\n</STYLE>\n<FERMENTABLES>\n";
    for (int f = 0; f < 4; ++f) {
      out << "<FERMENTABLE>\n<NAME>Malt " << (id + f) % 40
          << "</NAME>\n<VERSION>1</VERSION>\n<TYPE>Grain</TYPE>\n"
          << "<AMOUNT>" << 1 + f << ".25</AMOUNT>\n<YIELD>78</YIELD>\n<COLOR>" << 2 + f * 10
          << "</COLOR>\n</FERMENTABLE>\n";
    }
    out << "</FERMENTABLES>\n<HOPS>\n";
    for (int h = 0; h < 3; ++h) {
      out << "<HOP>\n<NAME>Hop " << (id * 7 + h) % 100 << "</NAME>\n<VERSION>1</VERSION>\n<ALPHA>"
          << 4 + h * 3 << ".5</ALPHA>\n<AMOUNT>0.028</AMOUNT>\n<USE>Boil</USE>\n<TIME>" << 60 - h * 25
          << "</TIME>\n</HOP>\n";
    }
    out << "</HOPS>\n<YEASTS>\n<YEAST>\n<NAME>Ale yeast</NAME>\n<VERSION>1</VERSION>\n<TYPE>Ale</TYPE>\n"
        << "<FORM>Dry</FORM>\n<AMOUNT>0.011</AMOUNT>\n<AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT>\n</YEAST>\n</"
           "YEASTS>\n"
        << "<MISCS>\n<MISC>\n<NAME>Irish "
           "Moss</NAME>\n<VERSION>1</VERSION>\n<TYPE>Fining</TYPE>\n<USE>Boil</USE>\n"
        << "<TIME>15</TIME>\n<AMOUNT>0.005</AMOUNT>\n<AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT>\n</MISC>\n</"
           "MISCS>\n"
        << "<WATERS/>\n<MASH>\n<NAME>Single</NAME>\n<VERSION>1</VERSION>\n<GRAIN_TEMP>20</"
           "GRAIN_TEMP>\n<MASH_STEPS>\n"
        << "<MASH_STEP>\n<NAME>Saccharification</NAME>\n<VERSION>1</VERSION>\n<TYPE>Infusion</TYPE>\n"
        << "<INFUSE_AMOUNT>15</INFUSE_AMOUNT>\n<STEP_TEMP>66</STEP_TEMP>\n<STEP_TIME>60</STEP_TIME>\n</"
           "MASH_STEP>\n"
        << "</MASH_STEPS>\n</MASH>\n<NOTES>";
    for (const std::string& line : RecipeText(id)) out << line << "\n";
    out << "</NOTES>\n</RECIPE>\n";
  }
  out << "</RECIPES>\n";
}

// The median time of `runs` against `target` milliseconds (none when 0), and with
// `withMemory` the median peak memory against 64 MB; whether both were met.
bool Report(const char* what, const std::vector<Measured>& runs, double target, bool withMemory) {
  std::vector<double> times, peaks;
  for (const Measured& run : runs) {
    times.push_back(run.Milliseconds);
    peaks.push_back(run.PeakMegabytes);
  }
  bool met = true;
  if (target > 0) {
    met = ReportMedian(what, times, target);
  } else {
    std::printf("%s: median %.3f ms\n", what, Median(times));
  }
  if (withMemory) {
    const double peak = Median(peaks);
    std::printf("  peak memory %.1f MB (target 64 MB: %s)\n", peak, peak <= 64 ? "met" : "NOT MET");
    met = met && peak <= 64;
  }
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
  const std::string xml = scratch.Prefix() + "BOOK.xml";
  const std::string other = scratch.Prefix() + "OTHER.xml";
  WriteBeerXmlFile(other, size.Recipes);

  std::vector<Measured> exports, texts, xmlExports, imports, xmlImports;
  for (int run = 0; run < kRuns; ++run) {
    Measured measured;
    auto exporting = [&](const std::function<ExchangeMessages()>& exportBook) {
      return [&exportBook](double& milliseconds) {
        OpenBook();
        BuildList();
        const auto start = BenchClock::now();
        const bool done = exportBook().empty();
        milliseconds = MillisecondsSince(start);
        return done && RcpList->GetCount() == 20000;
      };
    };
    QUAFPath = large.Prefix();
    const std::function<ExchangeMessages()> toQrx = [&] { return ExportToQRX(qrx, QRX); };
    const std::function<ExchangeMessages()> toText = [&] { return ExportToQRX(txt, TXT); };
    const std::function<ExchangeMessages()> toXml = [&] { return ExportToBeerXml(xml); };
    if (!MeasureInChild(scratch.Prefix(), exporting(toQrx), measured)) return 1;
    exports.push_back(measured);
    if (!MeasureInChild(scratch.Prefix(), exporting(toText), measured)) return 1;
    texts.push_back(measured);
    if (!MeasureInChild(scratch.Prefix(), exporting(toXml), measured)) return 1;
    xmlExports.push_back(measured);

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

    ScratchDirectory fresh("quaf_exchange_bench_fresh");
    QUAFPath = fresh.Prefix();
    auto importingXml = [&](double& milliseconds) {
      OpenBook();
      CreatePickLists();
      const auto start = BenchClock::now();
      const ExchangeMessages messages = ImportFromBeerXml(other);
      milliseconds = MillisecondsSince(start);
      CloseQUAF();
      return messages.size() == 1 && messages[0].Text.starts_with("20000 recipes imported, 0 already");
    };
    if (!MeasureInChild(scratch.Prefix(), importingXml, measured)) return 1;
    xmlImports.push_back(measured);
  }
  bool met = Report("export 20,000 recipes to a QRX file", exports, 300, false);
  Report("export 20,000 recipes to a text file", texts, 0, false);
  met &= Report("export 20,000 recipes to a BeerXML file", xmlExports, 500, true);
  met &= Report("import 20,000 recipes with texts from the QRX file into an empty book", imports, 200, true);
  met &= Report("import 20,000 recipes with ingredients from a BeerXML file into an empty book", xmlImports,
                1000, true);
  auto megabytes = [](const std::string& file) {
    return static_cast<double>(std::ifstream(file, std::ios::ate).tellg()) / 1e6;
  };
  std::printf("files: QRX %.1f MB, BeerXML export %.1f MB, BeerXML import %.1f MB\n", megabytes(qrx),
              megabytes(xml), megabytes(other));
  return met ? 0 : 1;
}
