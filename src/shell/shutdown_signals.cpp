#include "shell/shutdown_signals.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handler may store into it and the program take it in one step.
std::atomic<int> gNotedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteSignal(int signal) {
  gNotedSignal.store(signal);
}

}  // namespace

void InstallShutdownSignals() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : {SIGHUP, SIGTERM}) sigaction(signal, &action, nullptr);
}

int TakeShutdownSignal() {
  return gNotedSignal.exchange(0);
}

void CheckShutdownSignal() {
  if (int signal = TakeShutdownSignal()) throw ShutdownRequest{signal};
}
