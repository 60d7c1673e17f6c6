#include "framework/shell_escape.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/visible_text.h"

namespace {

constexpr const char* kFallbackInterpreter = "/bin/sh";

// Starts `path` with the keyboard's interrupt and quit signals back at their
// defaults (unless this program was started with them ignored). Returns 0 and the
// child in `child`, or the errno value of the failure; the C library reports a
// program that cannot be executed here too.
int Start(const std::string& path, const struct sigaction& oldInterrupt, const struct sigaction& oldQuit,
          pid_t& child) {
  posix_spawnattr_t attributes;
  if (int error = posix_spawnattr_init(&attributes); error != 0) return error;
  sigset_t defaults;
  sigemptyset(&defaults);
  if (oldInterrupt.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
  if (oldQuit.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string name = path;
  char* arguments[] = {name.data(), nullptr};
  int error = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

// Waits for `child` and gives its exit status (-1 when a signal ended it).
int WaitFor(pid_t child) {
  int status = 0;
  int waited = 0;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  return waited >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<std::string> CommandInterpreters() {
  std::vector<std::string> interpreters;
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell != '\0' && shell != std::string_view(kFallbackInterpreter)) {
    interpreters.emplace_back(shell);
  }
  interpreters.emplace_back(kFallbackInterpreter);
  return interpreters;
}

InterpreterRun RunCommandInterpreter(const std::string& hint, const std::vector<std::string>& interpreters) {
  std::printf("%s\n", hint.c_str());
  std::fflush(stdout);
  // As system() does: the keyboard's interrupt and quit must not end this program
  // while the interpreter runs in the same terminal.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  InterpreterRun run;
  for (std::size_t i = 0; i < interpreters.size() && !run.Started; ++i) {
    pid_t child = 0;
    run.Error = Start(interpreters[i], oldInterrupt, oldQuit, child);
    if (run.Error == 0) {
      run.Started = true;
      run.ExitStatus = WaitFor(child);
    } else if (i + 1 < interpreters.size()) {
      // SHELL may hold any bytes: its terminal controls are shown, not obeyed.
      std::printf("Cannot run %s (%s); starting %s instead.\n", VisibleText(interpreters[i]).c_str(),
                  std::strerror(run.Error), VisibleText(interpreters[i + 1]).c_str());
      std::fflush(stdout);
    }
  }
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return run;
}
