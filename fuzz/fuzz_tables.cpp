/*
 * Keeps one scratch directory per process and refills it with new tables at a fixed interval of
 * inputs; the exit handler registered with the directory undoes both.
 */
#include "fuzz_tables.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "db/open_quaf.h"
#include "db/quaf_path.h"

namespace {

// Passes the callback to the exit handler, which can take no arguments.
void (*listsAtExit)() = nullptr;

}  // namespace

const std::string& DataDirectory() {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quaf_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    // Static because a handler for atexit cannot capture; it is built before the handler is
    // registered, so it is destroyed only after that has run.
    static std::string made = pattern;
    std::atexit([] {
      if (listsAtExit != nullptr) listsAtExit();
      CloseQUAF();
      std::filesystem::remove_all(made);
    });
    return pattern + "/";
  }();
  return directory;
}

void FreshTablesEvery(int inputsPerTables, void (*afterOpening)(), void (*atExit)()) {
  static int inputs = 0;
  // With 256, calls 1, 257 and 513 go on. The count is already 1 on the first, when there is
  // nothing to close yet.
  if (inputs++ % inputsPerTables != 0) return;
  listsAtExit = atExit;
  if (inputs > 1) CloseQUAF();
  for (const auto& entry : std::filesystem::directory_iterator(DataDirectory())) {
    std::filesystem::remove_all(entry.path());
  }
  QUAFPath = DataDirectory();
  OpenQUAF();
  if (afterOpening != nullptr) afterOpening();
}
