// Fills a data directory with what the judging end-to-end check starts from: QUAF's
// tables holding the judged batch of the judging tests (a recipe and one saved log
// entry of it), not yet judged.
//
// Usage: judging_e2e_data DIRECTORY
#include <cstdio>
#include <string>

#include "db/kit/errors.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "judged_batch.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: judging_e2e_data DIRECTORY\n");
    return 2;
  }
  kit::Set_AutoHalt_On();
  QUAFPath = std::string(argv[1]) + "/";
  try {
    OpenQUAF();
    AddJudgedBatch();
    CloseQUAF();
  } catch (const kit::FatalError& error) {
    std::fprintf(stderr, "judging_e2e_data: error %d: %s\n", error.Number(), error.what());
    return 1;
  }
  return 0;
}
