#include "framework/application.h"

TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

void TApplication::Suspend() {
  GetTerminal().Suspend();
}

void TApplication::Resume() {
  GetTerminal().Resume();
  Redraw();
}
