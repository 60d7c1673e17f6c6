// The printer that hands each job to the system's print spooler through lp.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "app/printer_destinations.h"
#include "framework/terminal/cp437.h"

extern char** environ;

namespace {

// How much of lp's output is kept for the error box; the rest is read and dropped.
constexpr std::size_t kOutputKept = 4096;
// The longest an error line from lp may be in the error box.
constexpr std::size_t kReasonLength = 200;
// While lp runs on after its input is done, how often it is looked at.
constexpr int kExitPollMillis = 50;

// Both ends of a pipe, closed when the job is done with them.
struct TPipe {
  int Read = -1;
  int Write = -1;
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  bool Open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    Read = ends[0];
    Write = ends[1];
    return true;
  }
  void CloseRead() {
    if (Read >= 0) ::close(Read);
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) ::close(Write);
    Write = -1;
  }
};

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The first line of `output` with text in it, blanks and CR at its ends removed,
// in the program's character set and cut to kReasonLength; empty when there is none.
std::string FirstLine(std::string_view output) {
  while (!output.empty()) {
    std::size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos) {
      line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
      std::string text = Utf8ToCp437(line);
      if (text.size() > kReasonLength) text.resize(kReasonLength);
      return text;
    }
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return {};
}

class TSpoolerPrinter : public TPrinter {
 public:
  TSpoolerPrinter(std::string lpPath, std::chrono::milliseconds patience)
      : lpPath_(std::move(lpPath)), patience_(patience) {}

  PrintOutcome Deliver(std::string_view title, std::string_view report) override {
    auto deadline = std::chrono::steady_clock::now() + patience_;
    TPipe input;
    TPipe output;
    if (!input.Open() || !output.Open())
      return PrintFailure(std::string("cannot run lp: ") + std::strerror(errno) + ".");
    pid_t child = 0;
    if (int error = Spawn(title, input, output, child); error != 0)
      return PrintFailure("cannot run " + lpPath_ + ": " + std::strerror(error) + ".");
    input.CloseRead();
    output.CloseWrite();
    SetNonBlocking(input.Write);
    SetNonBlocking(output.Read);

    std::string job = PrinterUtf8(report);
    std::string_view unsent = job;
    bool stoppedReading = false;
    std::string said;
    int status = 0;
    bool exited = false;
    while (!exited) {
      if (unsent.empty()) input.CloseWrite();
      std::vector<pollfd> waits;
      if (input.Write >= 0) waits.push_back({input.Write, POLLOUT, 0});
      if (output.Read >= 0) waits.push_back({output.Read, POLLIN, 0});
      int left = MillisLeft(deadline);
      if (left == 0) break;
      // Once its input is done, lp may end without closing its output (a helper
      // of its own can hold it), so it is looked at now and then.
      int wait = input.Write < 0 && left > kExitPollMillis ? kExitPollMillis : left;
      ::poll(waits.data(), waits.size(), wait);
      if (input.Write >= 0) Send(input, unsent, stoppedReading);
      if (output.Read >= 0) Receive(output, said);
      if (input.Write < 0) exited = ::waitpid(child, &status, WNOHANG) == child;
    }
    if (!exited) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return PrintFailure("lp did not finish within " + PatienceText(patience_) + ".");
    }
    Receive(output, said);  // what lp wrote just before it ended

    if (WIFSIGNALED(status))
      return PrintFailure("lp was ended by signal " + std::to_string(WTERMSIG(status)) + ".");
    int code = WEXITSTATUS(status);
    if (code != 0) {
      std::string reason = FirstLine(said);
      return PrintFailure(!reason.empty() ? reason
                                          : "lp ended with exit status " + std::to_string(code) + ".");
    }
    if (stoppedReading) return PrintFailure("lp stopped reading the report.");
    return PrintOutcome{true, ""};
  }

 private:
  // Starts lp on the pipes: its input from `input`, its output and errors into
  // `output`, no other descriptor of ours, the default disposition of the signals
  // QUAF ignores or handles, and a session of its own without the terminal.
  int Spawn(std::string_view title, const TPipe& input, const TPipe& output, pid_t& child) const {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Read, 0);
    posix_spawn_file_actions_adddup2(&actions, output.Write, 1);
    posix_spawn_file_actions_adddup2(&actions, output.Write, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

    std::string name = PrinterUtf8(title);
    std::vector<char*> arguments{const_cast<char*>("lp"), const_cast<char*>("-s"),
                                 const_cast<char*>("-t"), name.data(),
                                 const_cast<char*>("-"),  nullptr};
    int error = ::posix_spawn(&child, lpPath_.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
  }

  // Writes what lp will take of `unsent`; when lp has closed its input, notes that
  // it stopped reading and gives up on the rest.
  static void Send(TPipe& input, std::string_view& unsent, bool& stoppedReading) {
    while (!unsent.empty()) {
      ssize_t written = ::write(input.Write, unsent.data(), unsent.size());
      if (written > 0) {
        unsent.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (written < 0 && (errno == EAGAIN || errno == EINTR)) return;
      stoppedReading = true;
      unsent = {};
    }
    input.CloseWrite();
  }

  // Reads what lp has written so far, keeping the first kOutputKept bytes; closes
  // the pipe at its end.
  static void Receive(TPipe& output, std::string& said) {
    char buffer[1024];
    while (output.Read >= 0) {
      ssize_t count = ::read(output.Read, buffer, sizeof buffer);
      if (count > 0) {
        std::size_t room = kOutputKept - std::min(kOutputKept, said.size());
        said.append(buffer, std::min(room, static_cast<std::size_t>(count)));
        continue;
      }
      if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
      output.CloseRead();
    }
  }

  std::string lpPath_;
  std::chrono::milliseconds patience_;
};

}  // namespace

std::unique_ptr<TPrinter> MakeSpoolerPrinter(std::string lpPath, std::chrono::milliseconds patience) {
  return std::make_unique<TSpoolerPrinter>(std::move(lpPath), patience);
}
