#include "framework/application.h"

#include "framework/shell_escape.h"

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::Suspend() {
  GetTerminal().Suspend();
}

void TApplication::Resume() {
  GetTerminal().Resume();
  Redraw();
}

void TApplication::DosShell() {
  Suspend();
  RunCommandInterpreter(kShellHint);
  Resume();
}
