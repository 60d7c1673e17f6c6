// TApplication: the program class an application derives from. Beyond TProgram it
// gives the terminal back for a while (a shell escape) and takes it again.
#pragma once

#include "framework/program.h"

class TApplication : public TProgram {
 public:
  explicit TApplication(Terminal& terminal);

  // Gives the terminal back to ordinary line mode.
  void Suspend();
  // Takes the terminal again and redraws the screen; a size change made meanwhile
  // arrives as the next input and lays the views out again.
  void Resume();
  // The shell escape: suspends, prints kShellHint and runs the user's command
  // interpreter ($SHELL, else /bin/sh) until it ends, then resumes with the screen
  // redrawn. A program calls it from its own command.
  void DosShell();

  // The line the shell escape prints before the interpreter starts.
  static constexpr const char* kShellHint = "Type exit to return.";
};
