// QUAF: the home brewer's recipe book and brewing log. No arguments; its data lives
// in the directory that holds the program. Exit status 0, 128 + the signal after
// SIGHUP or SIGTERM, or the kit's error number after the fatal error report.
#include <cstdio>

#include "framework/terminal/curses_terminal.h"
#include "shell/quaf_main.h"

int main() {
  QuafRunSetup setup;
  setup.MakeTerminal = [] { return std::make_unique<CursesTerminal>(); };
  setup.Report = stdout;
  return RunQuaf(setup);
}
