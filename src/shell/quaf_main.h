// The whole run of QUAF from process start to exit status, in the order of its
// start-up, with the fatal error path and the orderly shut-down on a signal.
// src/shell/main.cpp calls it with the process's own terminal; tests give theirs.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "framework/terminal/terminal.h"

// What a run is given.
struct QuafRunSetup {
  // Makes the terminal, once the database layer has started; it is destroyed (for
  // the real terminal: full-screen mode left) before any report is written.
  std::function<std::unique_ptr<Terminal>()> MakeTerminal;
  // Where the fatal error report goes.
  std::FILE* Report = stdout;
  // Where the notices that a shutdown by signal could not show on the screen go,
  // once the terminal is left.
  std::FILE* Notices = stderr;
  // The data directory, with its trailing separator, in place of the program's own
  // directory; empty for the program's own (QUAF itself never sets it).
  std::string DataDirectory;
};

// Runs QUAF: raises the open-file limit, notes SIGHUP and SIGTERM, starts the
// database layer, opens the printer channel (OpenPrinterChannel, which also ignores
// SIGPIPE), builds the application object (TQuafApp), runs the session and
// shuts down. Returns 0 after cmQuit; 128 + the signal after a shutdown signal
// (shut down as on cmQuit, without questions; what it could not show goes to
// `Notices` after the terminal is left, "QUAF: " before each). A kit failure at any point, start-up
// included, leaves the terminal, writes the fatal error report with its beep to
// `Report`, closes the tables without further failures and returns the kit's exit
// status for its number. Any other failure is reported as "QUAF: " and its text,
// the tables are closed the same way, and the result is 1.
int RunQuaf(const QuafRunSetup& setup);
