/*
 * Runs a child program on a pseudo-terminal and plays its user. The constructor forks it; Type
 * writes keys to the master side, and Pump reads output from there into screen_, which WaitFor
 * tests between reads. Type and WaitForExit pump too, because a child whose output is not drained
 * can block. status_ stays negative until Reap has collected the child, and no signal is sent
 * after that, as the pid may then belong to another process.
 */
#include "quaf_terminal_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string keys::Alt(char letter) {
  return std::string("\x1b") + letter;
}

BenchClock::time_point In(int milliseconds) {
  return BenchClock::now() + std::chrono::milliseconds(milliseconds);
}

ScreenTest Showing(std::string text) {
  return [text](const TerminalScreen& screen) { return screen.Shows(text); };
}

ScreenTest NotShowing(std::string text) {
  return [text](const TerminalScreen& screen) { return !screen.Shows(text); };
}

ScreenTest Titled(std::string title) {
  // The framing spaces are part of the match, so "Log" is not found in " Logs ".
  return [framed = " " + title + " "](const TerminalScreen& screen) {
    return screen.Row(1).find(framed) != std::string::npos;
  };
}

std::string QuafOfThisBuild() {
  // For example, build/bench/some_bench gives build/QUAF.
  std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  return (self.parent_path().parent_path() / "QUAF").string();
}

QuafInTerminal::QuafInTerminal(const std::string& directory, const std::string& term) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = BenchClock::now();
  child_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", term.c_str(), 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("ESCDELAY", "10", 1);
    ::execl("./QUAF", "QUAF", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

QuafInTerminal::~QuafInTerminal() {
  if (status_ < 0 && child_ > 0) {
    ::kill(child_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) ::close(master_);
}

void QuafInTerminal::Type(std::string_view keys) {
  while (!keys.empty()) {
    ssize_t written = ::write(master_, keys.data(), keys.size());
    if (written < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        // The master is non-blocking, so a full input queue gives EAGAIN here.
        Pump(1);  // the program's output may have to drain first
        continue;
      }
      return;  // the program is gone
    }
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool QuafInTerminal::Pump(int waitMs) {
  pollfd source{master_, POLLIN, 0};
  // A timeout or an interrupted poll counts as still open.
  if (::poll(&source, 1, waitMs) <= 0) return true;
  char bytes[65536];
  for (;;) {
    ssize_t count = ::read(master_, bytes, sizeof bytes);
    if (count > 0) {
      screen_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
      continue;
    }
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    closed_ = true;
    return false;  // EIO: every copy of the terminal's other side is closed
  }
}

bool QuafInTerminal::WaitFor(const std::function<bool(const TerminalScreen&)>& shown,
                             BenchClock::time_point deadline) {
  for (;;) {
    if (shown(screen_)) return true;
    const auto now = BenchClock::now();
    if (now >= deadline) return false;
    // Rounded up, so that a deadline less than a millisecond away is waited for too.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    // Sleeps at most 50 ms at a time. After a close, the last output read may still satisfy the
    // test, hence the final look.
    if (!Pump(static_cast<int>(std::min<long long>(left, 50)))) return shown(screen_);
  }
}

bool QuafInTerminal::WaitForText(std::string_view text, BenchClock::time_point deadline) {
  return WaitFor([text](const TerminalScreen& screen) { return screen.Shows(text); }, deadline);
}

void QuafInTerminal::Kill() {
  // Leaves status_ alone, so WaitForExit must still collect the child and then returns 137 (128 +
  // 9).
  if (status_ < 0) ::kill(child_, SIGKILL);
}

void QuafInTerminal::Reap(bool block) {
  int status = 0;
  rusage usage{};
  // With WNOHANG, wait4 returns 0 while the child runs, and status_ stays -1.
  if (::wait4(child_, &status, block ? 0 : WNOHANG, &usage) != child_) return;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Linux gives ru_maxrss in kilobytes.
  peakMegabytes_ = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int QuafInTerminal::WaitForExit(BenchClock::time_point deadline) {
  while (status_ < 0) {
    Reap(false);
    if (status_ >= 0) break;
    if (BenchClock::now() >= deadline) {
      ::kill(child_, SIGKILL);
      Reap(true);
      // status_ now holds the real status, so a second call returns that instead of -1.
      return -1;
    }
    // On a closed terminal Pump returns at once, so a blocking wait replaces the polling.
    if (!Pump(5)) Reap(true);
  }
  return status_;
}
