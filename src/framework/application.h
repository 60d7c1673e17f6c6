// TApplication: the program class an application derives from. Beyond TProgram it
// gives the terminal back for a while (a shell escape) and takes it again.
#pragma once

#include <string>

#include "framework/program.h"
#include "framework/shell_escape.h"

class TApplication : public TProgram {
 public:
  explicit TApplication(Terminal& terminal);

  // Gives the terminal back to ordinary line mode.
  void Suspend();
  // Takes the terminal again and redraws the screen; a size change made meanwhile
  // arrives as the next input and lays the views out again.
  void Resume();
  // The shell escape: suspends, prints `hint` and runs the user's command
  // interpreter ($SHELL, else /bin/sh) until it ends, then resumes with the screen
  // redrawn. Tells whether an interpreter ran (and if not, why), so the program can
  // say so. A program calls it from its own command.
  virtual InterpreterRun DosShell(const std::string& hint = kShellHint);

  // The line the shell escape prints before the interpreter starts.
  static constexpr const char* kShellHint = "Type exit to return.";
};
