/*
 * Suspending and resuming bracket the shell escape, so the interpreter gets the terminal to itself
 * and the screen is redrawn afterwards.
 */
#include "framework/application.h"

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::Suspend() {
  GetTerminal().Suspend();
}

void TApplication::Resume() {
  GetTerminal().Resume();
  Redraw();
}

InterpreterRun TApplication::DosShell(const std::string& hint) {
  Suspend();
  InterpreterRun run = RunCommandInterpreter(hint);
  Resume();
  return run;
}
