// Orderly shut-down on SIGHUP (the terminal went away) and SIGTERM: the handlers
// only note the signal; QUAF's event input turns the note into a ShutdownRequest,
// which leaves every modal loop, so the program ends as on cmQuit but without
// questions (history written, tables closed, terminal restored).
#pragma once

// Thrown from the event input once a shutdown signal has arrived; the program then
// shuts down and exits with 128 + Signal.
struct ShutdownRequest {
  int Signal;
};

// Installs the noting handlers for SIGHUP and SIGTERM (system calls they interrupt
// are not restarted, so a wait for input ends soon).
void InstallShutdownSignals();

// The signal noted since the last call, cleared by the call; 0 when none came.
int TakeShutdownSignal();

// Throws ShutdownRequest when a shutdown signal has been noted (taking it).
void CheckShutdownSignal();
