// Measures the table layer without indexes: appending 20,000 log records to a fresh
// QUAFLOG.DBF (each append writes the record and the header's count), then walking
// all of them in file order with Go, as navigation will. Prints the times.
//   usage: table_bench [DIRECTORY]   (default: a new temporary directory)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/quaf_path.h"
#include "db/records.h"

namespace {

constexpr int kRecords = 20000;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path directory;
  if (argc > 1) {
    directory = argv[1];
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "table_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    directory = pattern;
  }
  QUAFPath = directory.string() + "/";
  kit::Set_Century_On();
  CreateQUAFLOG();
  kit::Select(dbQUAFLOG);
  kit::Use(QUAFPath + "QUAFLOG", QUAFLOG);

  auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= kRecords; ++i) {
    kit::ClearRecord();
    QUAFLOG._ID_LOG = i;
    QUAFLOG._ID_RCP = i % 500;
    QUAFLOG._DTE_ST = "03/14/2024";
    QUAFLOG._ST_GRAV = 1.048;
    QUAFLOG._QTY_HOP_IB = 27.5;
    kit::Append();
  }
  double appendMs = MillisecondsSince(start);

  start = std::chrono::steady_clock::now();
  long long sum = 0;
  for (int n = 1; n <= kRecords; ++n) {
    kit::Go(n);
    sum += QUAFLOG._ID_LOG;
  }
  double walkMs = MillisecondsSince(start);
  kit::CloseDatabases();

  std::printf("%d appends: %.1f ms (%.2f us each)\n", kRecords, appendMs, appendMs * 1000 / kRecords);
  std::printf("walk of %d records with Go: %.1f ms (checksum %lld)\n", kRecords, walkMs, sum);
  if (argc <= 1) std::filesystem::remove_all(directory);
  return 0;
}
