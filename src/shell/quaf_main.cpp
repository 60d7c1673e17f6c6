#include "shell/quaf_main.h"

#include <exception>

#include "app/printer.h"
#include "db/kit/errors.h"
#include "db/kit/fatal_report.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "shell/open_file_limit.h"
#include "shell/quaf_app.h"
#include "shell/shutdown_signals.h"

namespace {

// After a failure: every open table's header written and its files closed, with
// nothing more thrown, so the next start finds them whole.
void CloseTablesQuietly() {
  try {
    kit::Set_AutoHalt_Off();
    kit::CloseDatabases();
  } catch (...) {
    // Nothing more can be done about a table that will not close.
  }
  kit::Set_AutoHalt_On();
}

// The session and the shut-down; the exit status of a run that did not fail.
int RunApplication(Terminal& terminal) {
  TQuafApp app(terminal);
  int status = 0;
  try {
    app.Session();
  } catch (const ShutdownRequest& request) {
    status = 128 + request.Signal;
  }
  app.Done();
  return status;
}

}  // namespace

int RunQuaf(const QuafRunSetup& setup) {
  RaiseOpenFileLimit();
  InstallShutdownSignals();
  try {
    InitQUAFDatabase();
    if (!setup.DataDirectory.empty()) QUAFPath = setup.DataDirectory;
    OpenPrinterChannel();
    std::unique_ptr<Terminal> terminal = setup.MakeTerminal();
    return RunApplication(*terminal);
  } catch (const kit::FatalError& error) {
    kit::WriteFatalReport(error, setup.Report);
    CloseTablesQuietly();
    return kit::ExitStatusFor(error.Number());
  } catch (const std::exception& error) {
    std::fprintf(setup.Report, "QUAF: %s\n", error.what());
    std::fflush(setup.Report);
    CloseTablesQuietly();
    return 1;
  }
}
