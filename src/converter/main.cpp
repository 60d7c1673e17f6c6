// QUAFCVT: converts the brew log table of its own directory from the old layout to
// the current one. No arguments; exit code 0 for its own outcomes, the kit's error
// number after the fatal error report.
#include <cstdio>

#include "converter/log_converter.h"
#include "db/kit/fatal_report.h"
#include "db/open_quaf.h"

int main() {
  try {
    InitQUAFDatabase();
    return ConvertLogTable(stdout);
  } catch (const kit::FatalError& error) {
    kit::HaltWithReport(error);
  }
}
