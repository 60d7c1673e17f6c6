// Measures QUAF's start-up as a user sees it, on the large data set: the whole
// process started in a pseudo-terminal (80 x 25, TERM=xterm-256color) in a data
// directory holding the set, timed from the fork to its first drawn frame (the empty
// desktop's status line) and to the About box on the screen (the database open, the
// program ready for a key), then Enter and Alt-X end it and the time to its exit is
// taken too. Its peak resident memory (VmHWM) is read while the About box is up.
// Medians of several runs; the page cache is warm, as at any start after the first.
//   usage: startup_bench [QUAF]   (default: the QUAF at the top of the build tree)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "db/quaf_path.h"
#include "large_set_support.h"
#include "quaf_terminal_support.h"

namespace {

constexpr int kRuns = 9;
constexpr int kTimeoutMs = 10000;

struct StartTimes {
  double FirstFrame = 0;  // the status line drawn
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

StartTimes StartOnce(const std::string& directory) {
  StartTimes times;
  QuafInTerminal quaf(directory);
  if (quaf.WaitFor(Showing("F10 Menu"), In(kTimeoutMs))) times.FirstFrame = MillisecondsSince(quaf.Started());
  if (quaf.WaitForText("cookbook", In(kTimeoutMs))) {
    times.AboutBox = MillisecondsSince(quaf.Started());
    times.PeakMiB = PeakResidentMiB(quaf.Pid());
  }
  // Enter closes the About box, Alt-X (as the terminal sends it: Esc x) ends QUAF.
  quaf.Type(keys::kEnter);
  quaf.WaitFor(NotShowing("cookbook"), In(kTimeoutMs));
  quaf.Type(keys::Alt('x'));
  times.Status = quaf.WaitForExit(In(kTimeoutMs));
  times.Exit = MillisecondsSince(quaf.Started());
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : QuafOfThisBuild();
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
  std::printf("  start to exit (after Enter and Alt-X): %7.1f ms\n", Median(exit));
  std::printf("  peak resident memory, About box up:    %7.1f MiB (VmHWM)\n", Median(peak));
  return 0;
}
