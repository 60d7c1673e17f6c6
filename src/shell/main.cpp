// QUAF: the home brewer's recipe book and brewing log. No arguments (--version and
// --help are answered before anything else); its data lives in the directory that
// holds the program. Exit status 0, 2 for a wrong argument, 128 + the signal after
// SIGHUP or SIGTERM, or the kit's error number after the fatal error report.
#include <cstdio>

#include "framework/terminal/curses_terminal.h"
#include "shell/command_line.h"
#include "shell/quaf_main.h"

int main(int argc, char** argv) {
  if (std::optional<int> status = AnswerCommandLine(argc - 1, argv + 1, stdout, stderr)) return *status;
  QuafRunSetup setup;
  setup.MakeTerminal = [] { return std::make_unique<CursesTerminal>(); };
  setup.Report = stdout;
  return RunQuaf(setup);
}
