// The operating system's command interpreter, run in the foreground for the
// application's shell escape (TApplication::DosShell) while the terminal is in line
// mode.
#pragma once

#include <string>
#include <vector>

// The interpreters the shell escape tries, in this order: $SHELL when it is set and
// not empty, then /bin/sh.
std::vector<std::string> CommandInterpreters();

// How a run of the command interpreter went.
struct InterpreterRun {
  bool Started = false;  // one of the interpreters ran
  int ExitStatus = -1;   // its exit status; -1 when a signal ended it
  int Error = 0;         // when none started: why the last one could not (an errno value)
};

// Prints `hint` on its own line to standard output, then starts the first of
// `interpreters` that can be started, interactively, and waits for it to end. An
// interpreter that cannot be started is reported on a line of its own before the
// next is tried. While one runs, Ctrl-C and Ctrl-\ go to it only.
InterpreterRun RunCommandInterpreter(const std::string& hint,
                                     const std::vector<std::string>& interpreters = CommandInterpreters());
