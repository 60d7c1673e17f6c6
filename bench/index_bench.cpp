// Measures the index file layer alone on index sizes of the large data set: building
// the seven indexes, opening them, random finds, an ordered walk, appends in key order
// and in random order, tree heights and peak memory. Prints the median of five runs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "db/kit/errors.h"
#include "db/kit/index_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// `keyLength` is the fixed size of a key's slice in the joined key string, so the key of record r
// (from 1) starts at (r - 1) * keyLength.
struct IndexShape {
  const char* name;
  std::size_t keyLength;
  std::uint32_t records;
  bool descending;
  bool keysInRecordOrder;  // identifiers that grow with the record number
};

// The seven indexes of the large set: 20,000 recipes, 50,000 log entries,
// 150,000 hop records, 25,000 tastings.
const IndexShape kShapes[] = {
    {"RCPID", 5, 20000, false, true},   {"RCPNAM", 25, 20000, false, false},
    {"LOGID", 5, 50000, false, true},   {"RCPLID", 13, 50000, true, false},
    {"HOPLID", 7, 150000, true, false}, {"HOPNAM", 20, 150000, true, false},
    {"TSTID", 7, 25000, false, true},
};

// Pads with spaces on the left, so text order equals number order: 42 at width 5 becomes three
// spaces and "42". The value must not have more digits than `width`, since a negative pad length
// would turn into a huge size.
std::string RightAligned(std::uint32_t value, int width) {
  std::string text = std::to_string(value);
  return std::string(width - static_cast<int>(text.size()), ' ') + text;
}

// Joins the keys of records 1 to `records` without separators, the form handed to
// `IndexFile::Build`. The caller's fixed seed makes them the same on every run.
std::string KeysFor(const IndexShape& shape, std::mt19937& random) {
  std::string keys;
  keys.reserve(shape.records * shape.keyLength);
  for (std::uint32_t record = 1; record <= shape.records; ++record) {
    // Random numbers run from 0 to 99998 and so fit five places. The hop indexes have 150,000
    // records, so numbers repeat there; the letters added below separate many of them but do not
    // promise distinct keys.
    std::string key = shape.keysInRecordOrder ? RightAligned(record, 5) : RightAligned(random() % 99999, 5);
    while (key.size() < shape.keyLength) key.push_back(static_cast<char>('A' + random() % 26));
    keys += key.substr(0, shape.keyLength);
  }
  return keys;
}

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Works on a copy, so the caller's times keep their order. Five values give the third smallest, an
// even count the upper of the two middle ones; the list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Reads the kernel's high-water mark of resident memory for the whole process. `substr(6)` drops
// the label, and `std::stol` skips the blanks and stops before the unit; without such a line the
// result is -1.
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

kit::IndexSpec SpecFor(const std::filesystem::path& dir, const IndexShape& shape) {
  kit::IndexSpec spec;
  spec.FileName = (dir / (std::string(shape.name) + ".IND")).string();
  spec.Descending = shape.descending;
  return spec;
}

struct AppendTimes {
  double firstHalf, secondHalf;
  int height;
};

// Appends `count` keys made by `keyOf` to an empty index: the times of the first and
// the second half, and the height reached.
AppendTimes TimeAppends(const kit::IndexSpec& spec, std::size_t keyLength, std::uint32_t count,
                        const auto& keyOf) {
  kit::IndexFile::Build(spec, keyLength, "");
  kit::IndexFile index;
  index.Open(spec);
  double halves[2];
  for (int half = 0; half < 2; ++half) {
    auto start = Clock::now();
    // With a count of 20,000 the halves cover 1 to 10,000 and 10,001 to 20,000. Making each key is
    // part of the timed span.
    for (std::uint32_t i = 1 + half * count / 2; i <= (half + 1) * count / 2; ++i) index.Insert(keyOf(i), i);
    halves[half] = Milliseconds(Clock::now() - start);
  }
  return {halves[0], halves[1], index.Height()};
}

}  // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quaf-index-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::mt19937 random(12345);
  std::vector<std::string> keys;
  for (const IndexShape& shape : kShapes) keys.push_back(KeysFor(shape, random));

  constexpr int kRuns = 5;
  std::vector<double> build, open50k, find, walk, ascFirst, ascSecond, rndFirst, rndSecond;
  int ascHeight = 0, rndHeight = 0;
  std::vector<std::vector<double>> buildEach(std::size(kShapes));
  for (int run = 0; run < kRuns; ++run) {
    double total = 0;
    for (std::size_t i = 0; i < std::size(kShapes); ++i) {
      auto start = Clock::now();
      kit::IndexFile::Build(SpecFor(dir, kShapes[i]), kShapes[i].keyLength, keys[i]);
      buildEach[i].push_back(Milliseconds(Clock::now() - start));
      total += buildEach[i].back();
    }
    build.push_back(total);

    kit::IndexFile logId;
    auto start = Clock::now();
    logId.Open(SpecFor(dir, kShapes[2]));
    open50k.push_back(Milliseconds(Clock::now() - start));

    kit::IndexFile names;
    names.Open(SpecFor(dir, kShapes[1]));
    std::vector<std::string> probes;
    // Each probe is the first 5 to 24 bytes of a 25-byte name, so it is never the whole key. The
    // probes are made before the clock starts.
    for (int i = 0; i < 10000; ++i)
      probes.push_back(keys[1].substr((random() % 20000) * 25, 5 + random() % 20));
    start = Clock::now();
    std::uint32_t checksum = 0;
    for (const std::string& probe : probes) checksum += names.RecordNumber(names.Find(probe));
    // Milliseconds times 1000 over 10,000 probes gives microseconds each: 25 ms is 2.5 us.
    find.push_back(Milliseconds(Clock::now() - start) * 1000 / probes.size());

    start = Clock::now();
    kit::NodeNumber node = names.First();
    for (int i = 0; i < 20000 && node != 0; ++i, node = names.Next(node))
      checksum += names.RecordNumber(node);
    walk.push_back(Milliseconds(Clock::now() - start));
    if (checksum == 0) std::puts("");  // keeps the loops from being optimised away

    kit::IndexSpec appendSpec;
    appendSpec.FileName = (dir / "APPEND.IND").string();
    AppendTimes ascending =
        TimeAppends(appendSpec, 5, 20000, [](std::uint32_t i) { return RightAligned(i, 5); });
    ascFirst.push_back(ascending.firstHalf);
    ascSecond.push_back(ascending.secondHalf);
    ascHeight = ascending.height;
    // Takes the unsorted names of RCPNAM in record order, key i starting at byte (i - 1) * 25. The
    // file is the one used for the ascending keys, which `TimeAppends` builds anew.
    AppendTimes shuffled =
        TimeAppends(appendSpec, 25, 20000, [&](std::uint32_t i) { return keys[1].substr((i - 1) * 25, 25); });
    rndFirst.push_back(shuffled.firstHalf);
    rndSecond.push_back(shuffled.secondHalf);
    rndHeight = shuffled.height;
  }

  // The seven stay open until the end, so the memory figure below includes them. Being a peak, it
  // also covers the key strings and the runs above.
  std::vector<kit::IndexFile> open(std::size(kShapes));
  std::printf("%-8s %8s %8s %8s %9s\n", "index", "entries", "log2(n)", "height", "build ms");
  for (std::size_t i = 0; i < std::size(kShapes); ++i) {
    open[i].Open(SpecFor(dir, kShapes[i]));
    std::printf("%-8s %8u %8.1f %8d %9.1f\n", kShapes[i].name, kShapes[i].records,
                std::log2(kShapes[i].records), open[i].Height(), Median(buildEach[i]));
  }
  std::printf("build all seven (465,000 entries): %8.1f ms\n", Median(build));
  std::printf("open LOGID (50,000 entries):       %8.2f ms\n", Median(open50k));
  std::printf("random Find on RCPNAM:             %8.3f us each\n", Median(find));
  std::printf("walk 20,000 entries:               %8.2f ms\n", Median(walk));
  // The total adds the medians of the two halves, which may come from different runs, so it need
  // not equal the median of the whole.
  std::printf("append 20,000 ascending (5 bytes): %8.1f ms (first half %.1f, second %.1f), height %d\n",
              Median(ascFirst) + Median(ascSecond), Median(ascFirst), Median(ascSecond), ascHeight);
  std::printf("append 20,000 random (25 bytes):   %8.1f ms (first half %.1f, second %.1f), height %d\n",
              Median(rndFirst) + Median(rndSecond), Median(rndFirst), Median(rndSecond), rndHeight);
  std::printf("peak resident memory, all open:    %8.1f MB\n", PeakResidentKilobytes() / 1024.0);
  // `open` still holds the indexes here, which is no obstacle, as POSIX lets an open file be
  // unlinked.
  std::filesystem::remove_all(dir);
  return 0;
}
