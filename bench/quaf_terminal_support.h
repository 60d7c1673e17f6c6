// The installed QUAF driven as a person would, for the whole-program benchmarks: the
// program of a data directory started in a pseudo-terminal of 80 x 25, keys typed
// as the terminal sends them, and waits for what the screen shows (read through
// TerminalScreen), each bounded by a deadline.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "bench_support.h"
#include "terminal_screen_support.h"

// Keys as an xterm-like terminal sends them (QUAF reads these under every TERM).
namespace keys {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kF2 = "\x1bOQ";
inline constexpr std::string_view kF3 = "\x1bOR";
inline constexpr std::string_view kAltF3 = "\x1b[1;3R";
// Alt and a letter: Esc and the letter.
std::string Alt(char letter);
}  // namespace keys

class QuafInTerminal {
 public:
  // Starts `directory` + "QUAF" (the directory with its trailing separator) in it,
  // under `term`, LANG=C.UTF-8 and ESCDELAY=10. Throws std::runtime_error when the
  // pseudo-terminal cannot be made.
  explicit QuafInTerminal(const std::string& directory, const std::string& term = "xterm-256color");
  // Kills the program if it still runs and waits for it.
  ~QuafInTerminal();
  QuafInTerminal(const QuafInTerminal&) = delete;
  QuafInTerminal& operator=(const QuafInTerminal&) = delete;

  // When the program was started, and its process.
  BenchClock::time_point Started() const { return started_; }
  pid_t Pid() const { return child_; }

  // Writes `keys` to the terminal as typed.
  void Type(std::string_view keys);

  // Reads the program's output into the screen until shown(screen) holds (true),
  // or `deadline` passes or the terminal closes (false). Looks at the screen before
  // reading anything.
  bool WaitFor(const std::function<bool(const TerminalScreen&)>& shown, BenchClock::time_point deadline);
  // WaitFor the screen to show `text` (UTF-8) somewhere.
  bool WaitForText(std::string_view text, BenchClock::time_point deadline);

  const TerminalScreen& Screen() const { return screen_; }
  // Whether the program's side of the terminal has closed: it has ended.
  bool Closed() const { return closed_; }

  // Ends the program with SIGKILL at once.
  void Kill();

  // Reads (and drops) output until the program has ended, at most until `deadline`
  // (then it is killed). Returns its exit status: the code, 128 + the signal that
  // ended it, or -1 when it had to be killed here.
  int WaitForExit(BenchClock::time_point deadline);

  // The program's peak resident memory in megabytes, once WaitForExit has returned.
  double PeakMegabytes() const { return peakMegabytes_; }

 private:
  // Reads what is there within `waitMs` into the screen; false once the terminal
  // has closed.
  bool Pump(int waitMs);
  void Reap(bool block);

  int master_ = -1;
  pid_t child_ = -1;
  int status_ = -1;
  bool closed_ = false;
  double peakMegabytes_ = 0;
  BenchClock::time_point started_;
  TerminalScreen screen_;
};

// A deadline `milliseconds` from now.
BenchClock::time_point In(int milliseconds);

// What a wait looks for on the screen.
using ScreenTest = std::function<bool(const TerminalScreen&)>;
// `text` (UTF-8) anywhere on the screen, or nowhere.
ScreenTest Showing(std::string text);
ScreenTest NotShowing(std::string text);
// A window at the top left of the desktop titled `title`: " title " in screen row 1.
ScreenTest Titled(std::string title);

// The QUAF at the top of the build tree that holds the running benchmark (which
// lies in its bench/ folder).
std::string QuafOfThisBuild();
