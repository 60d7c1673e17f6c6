#include "shell/quaf_main.h"

#include <exception>
#include <string>
#include <vector>

#include "app/printer.h"
#include "db/kit/errors.h"
#include "db/kit/fatal_report.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "shell/open_file_limit.h"
#include "shell/quaf_app.h"
#include "shell/shutdown_signals.h"
#include "text/visible_text.h"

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

// The session and the shut-down; the exit status of a run that did not fail. What
// the shut-down could not show on the screen is left in `notices`.
int RunApplication(Terminal& terminal, std::vector<std::string>& notices) {
  TQuafApp app(terminal);
  int signal = 0;
  try {
    app.Session();
  } catch (const ShutdownRequest& request) {
    signal = request.Signal;
  }
  app.Done(signal != 0);
  notices = app.LateNotices;
  if (signal == 0) signal = app.ShutdownSignal;
  return signal != 0 ? 128 + signal : 0;
}

}  // namespace

int RunQuaf(const QuafRunSetup& setup) {
  RaiseOpenFileLimit();
  InstallShutdownSignals();
  try {
    InitQUAFDatabase();
    if (!setup.DataDirectory.empty()) QUAFPath = setup.DataDirectory;
    OpenPrinterChannel();
    std::vector<std::string> notices;
    int status;
    {
      std::unique_ptr<Terminal> terminal = setup.MakeTerminal();
      status = RunApplication(*terminal, notices);
    }
    for (const std::string& notice : notices)
      std::fprintf(setup.Notices, "QUAF: %s\n", VisibleText(notice).c_str());
    std::fflush(setup.Notices);
    return status;
  } catch (const kit::FatalError& error) {
    kit::WriteFatalReport(error, setup.Report);
    CloseTablesQuietly();
    return kit::ExitStatusFor(error.Number());
  } catch (const std::exception& error) {
    std::fprintf(setup.Report, "QUAF: %s\n", VisibleText(error.what()).c_str());
    std::fflush(setup.Report);
    CloseTablesQuietly();
    return 1;
  }
}
