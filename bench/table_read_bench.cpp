// Reading the large set as the program reads it: all recipes in name order, each with
// its whole text read line by line (the recipe list and report), and every record and
// memo text of the four tables in file order (an export, or another dBase reader).
// The set is written by a child process; the page cache is warm. Medians of several runs.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "large_set_support.h"

namespace {

constexpr int kRuns = 7;

// What a walk saw, so that no read can be left out by the compiler, and as a check.
struct Seen {
  long long Records = 0;
  long long Lines = 0;
  long long Characters = 0;
};

// Reads the text bound to `text` (assigned to a memo member of the current area).
void ReadText(kit::MemoText& text, std::string& line, Seen& seen) {
  text.Reset();
  while (text.ReadLn(line)) {
    ++seen.Lines;
    seen.Characters += static_cast<long long>(line.size());
  }
  text.Close();
}

// Every recipe in name order, each with its text.
Seen WalkRecipesByName() {
  Seen seen;
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPNAM);
  kit::MemoText text;
  kit::AssignMemo(text, QUAFRCP._TXT_RCP);
  std::string line;
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    ++seen.Records;
    ReadText(text, line, seen);
  }
  return seen;
}

// Every record of the current area in file order, with the text of `memo` when given.
void ReadTable(kit::MemoRef* memo, Seen& seen) {
  kit::MemoText text;
  if (memo != nullptr) kit::AssignMemo(text, *memo);
  std::string line;
  for (kit::GoTop(); !kit::dEOF(); kit::Skip(1)) {
    ++seen.Records;
    if (memo != nullptr) ReadText(text, line, seen);
  }
}

// Every record and text of the four tables, opened without indexes.
Seen ReadEverything() {
  Seen seen;
  kit::Select(dbQUAFRCP);
  ReadTable(&QUAFRCP._TXT_RCP, seen);
  kit::Select(dbQUAFLOG);
  ReadTable(&QUAFLOG._TXT_LOG, seen);
  kit::Select(dbQUAFHOP);
  ReadTable(nullptr, seen);
  kit::Select(dbQUAFTST);
  ReadTable(&QUAFTST._TXT_NOTES, seen);
  return seen;
}

template <class Walk>
double MedianOf(Walk walk, Seen& seen) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    auto start = BenchClock::now();
    seen = walk();
    times.push_back(MillisecondsSince(start));
  }
  return Median(times);
}

}  // namespace

int main() {
  ScratchDirectory directory("quaf_table_read_bench");
  QUAFPath = directory.Prefix();
  if (!WriteLargeSetInChild()) return 1;

  OpenLargeSet();
  Seen byName;
  double byNameMs = MedianOf(WalkRecipesByName, byName);
  kit::CloseDatabases();

  UseLargeSetTables();
  Seen everything;
  double everythingMs = MedianOf(ReadEverything, everything);
  kit::CloseDatabases();

  std::printf("walk %lld recipes in name order reading every text: %7.1f ms (%lld lines, %lld characters)\n",
              byName.Records, byNameMs, byName.Lines, byName.Characters);
  std::printf("read every record and memo of the four tables:     %7.1f ms (%lld records, %lld lines)\n",
              everythingMs, everything.Records, everything.Lines);
  std::printf("peak resident memory:                              %7.1f MB\n", PeakResidentMegabytes());
  return 0;
}
