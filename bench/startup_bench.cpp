// Measures QUAF's start-up as a user sees it, on the large data set: the whole
// process started in a pseudo-terminal (80 x 25, TERM=xterm-256color) in a data
// directory holding the set, timed from the fork to its first drawn frame (the first
// output) and to the About box on the screen (the database open, the program ready
// for a key), then Enter and Alt-X end it and the time to its exit is taken too. Its
// peak resident memory (VmHWM) is read while the About box is up. Medians of several
// runs; the page cache is warm, as at any start after the first.
//   usage: startup_bench [QUAF]   (default: the QUAF at the top of the build tree)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "db/quaf_path.h"
#include "large_set_support.h"

namespace {

constexpr int kRuns = 9;
constexpr int kTimeoutMs = 10000;

struct StartTimes {
  double FirstFrame = 0;  // the first output
  double AboutBox = 0;    // the About box's text drawn
  double Exit = 0;        // the process gone after Enter and Alt-X
  double PeakMiB = 0;     // its VmHWM with the About box up
  int Status = -1;
};

// The peak resident memory of process `pid` so far (VmHWM), in MiB; 0 when unknown.
double PeakResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Reads from `fd` into `seen` until it holds `wanted` (or the time runs out, or the
// terminal closes). Returns whether it came.
bool ReadUntil(int fd, std::string& seen, const std::string& wanted) {
  auto start = BenchClock::now();
  while (seen.find(wanted) == std::string::npos) {
    int left = kTimeoutMs - static_cast<int>(MillisecondsSince(start));
    if (left <= 0) return false;
    pollfd source{fd, POLLIN, 0};
    if (poll(&source, 1, left) <= 0) return false;
    char bytes[65536];
    ssize_t count = read(fd, bytes, sizeof bytes);
    if (count <= 0) return false;
    seen.append(bytes, static_cast<std::size_t>(count));
  }
  return true;
}

// Reads and drops whatever the terminal still sends, until it closes (or the time
// runs out).
void Drain(int fd) {
  char bytes[65536];
  pollfd source{fd, POLLIN, 0};
  while (poll(&source, 1, kTimeoutMs) > 0 && read(fd, bytes, sizeof bytes) > 0) {
  }
}

StartTimes StartOnce(const std::string& directory) {
  StartTimes times;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  auto start = BenchClock::now();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return times;
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl("./QUAF", "QUAF", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  if (ReadUntil(master, seen, "\x1b[")) times.FirstFrame = MillisecondsSince(start);
  if (ReadUntil(master, seen, "cookbook")) {
    times.AboutBox = MillisecondsSince(start);
    times.PeakMiB = PeakResidentMiB(child);
  }
  // Enter closes the About box, Alt-X (as the terminal sends it: Esc x) ends QUAF.
  (void)!write(master, "\r", 1);
  usleep(20000);
  (void)!write(master, "\x1bx", 2);
  Drain(master);
  int status = 0;
  waitpid(child, &status, 0);
  times.Exit = MillisecondsSince(start);
  times.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  close(master);
  return times;
}

// The QUAF at the top of the build tree that holds this program (bench/ below it).
std::string DefaultProgram() {
  std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  return (self.parent_path().parent_path() / "QUAF").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : DefaultProgram();
  if (!std::filesystem::exists(program)) {
    std::fprintf(stderr, "no QUAF at %s\n", program.c_str());
    return 1;
  }
  ScratchDirectory directory("quaf_startup_bench");
  QUAFPath = directory.Prefix();
  if (!WriteLargeSetInChild()) return 1;
  std::filesystem::copy_file(program, directory.Prefix() + "QUAF");
  std::filesystem::path help = std::filesystem::path(program).parent_path() / "QUAFHELP.HLP";
  if (std::filesystem::exists(help)) std::filesystem::copy_file(help, directory.Prefix() + "QUAFHELP.HLP");

  std::vector<double> firstFrame;
  std::vector<double> aboutBox;
  std::vector<double> exit;
  std::vector<double> peak;
  StartOnce(directory.Prefix());  // the page cache warmed, as at any later start
  for (int run = 0; run < kRuns; ++run) {
    StartTimes times = StartOnce(directory.Prefix());
    if (times.Status != 0 || times.AboutBox == 0) {
      std::fprintf(stderr, "run %d: QUAF did not start and end cleanly (status %d)\n", run, times.Status);
      return 1;
    }
    firstFrame.push_back(times.FirstFrame);
    aboutBox.push_back(times.AboutBox);
    exit.push_back(times.Exit);
    peak.push_back(times.PeakMiB);
  }
  std::printf("QUAF on the large set, medians of %d runs:\n", kRuns);
  std::printf("  start to the first drawn frame:        %7.1f ms\n", Median(firstFrame));
  std::printf("  start to the About box (ready):        %7.1f ms (target <= 100)\n", Median(aboutBox));
  std::printf("  start to exit (after Enter and Alt-X): %7.1f ms (includes a 20 ms pause between the keys)\n",
              Median(exit));
  std::printf("  peak resident memory, About box up:    %7.1f MiB (VmHWM)\n", Median(peak));
  return 0;
}
