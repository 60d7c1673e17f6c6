// Writes the large data set through the kit into a directory that is kept, and times
// it: the tables, memo files and indexes that the other benchmarks make for themselves,
// here for programs outside (the comparison with SQLite in compare_sqlite.sh).
//   usage: large_set_bench DIRECTORY   (created when missing; its QUAF files replaced)
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "db/quaf_path.h"
#include "large_set_support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: large_set_bench DIRECTORY\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  QUAFPath = std::filesystem::canonical(argv[1]).string() + "/";
  for (const char* name : {"QUAFRCP.DBF", "QUAFRCP.DBT", "QUAFLOG.DBF", "QUAFLOG.DBT", "QUAFHOP.DBF",
                           "QUAFTST.DBF", "QUAFTST.DBT"})
    std::filesystem::remove(QUAFPath + name);
  auto start = BenchClock::now();
  if (!WriteLargeSetInChild()) return 1;
  std::printf("large set written through the kit into %s: %.0f ms\n", QUAFPath.c_str(),
              MillisecondsSince(start));
  return 0;
}
