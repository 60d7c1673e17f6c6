// The operating system's command interpreter, run in the foreground for the
// application's shell escape (TApplication::DosShell) while the terminal is in line
// mode.
#pragma once

#include <string>

// The interpreter the shell escape runs: $SHELL when it is set and not empty,
// otherwise /bin/sh.
std::string CommandInterpreter();

// Prints `hint` on its own line to standard output, then runs CommandInterpreter()
// interactively and waits for it to end. While it runs, Ctrl-C and Ctrl-\ go to the
// interpreter only. Returns its exit status, or -1 when it could not be started.
int RunCommandInterpreter(const std::string& hint);
