// QUAF as a brewer uses it, timed on the large data set: the whole program started in
// a pseudo-terminal (80 x 25, TERM=xterm-256color) on a fresh copy of the set, and
// each step timed from the key that asks for it to the screen that answers it (read
// through a terminal emulator): start to the first frame and to the About box; F3 to
// the recipe list drawn; a type-ahead key in it; Enter to the recipe window; F2 to
// the details dialog, Enter to the replace question and Y to the saved (renamed)
// title; Alt-L in the window to the recipe's log; Alt-L on the desktop to the whole
// log; OK of a filter with a text phrase to the filtered list; Alt-X to the end of the
// process; and the program's peak resident memory.
// One warm-up run, then the medians of the runs.
//   usage: session_bench [QUAF] [RUNS]   (default: the QUAF at the top of the build
//   tree, 9 runs)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/quaf_path.h"
#include "large_set_support.h"
#include "quaf_terminal_support.h"

namespace {

constexpr int kStepTimeoutMs = 10000;

// A step that did not answer: what it waited for and the screen it left.
struct StepFailed {
  std::string What;
  std::string Screen;
};

// The time from the program's start until the screen passes `shown`.
double SinceStart(QuafInTerminal& quaf, const ScreenTest& shown, const std::string& what) {
  if (!quaf.WaitFor(shown, In(kStepTimeoutMs))) throw StepFailed{what, quaf.Screen().Text()};
  return MillisecondsSince(quaf.Started());
}

// Types `keys` and times until the screen passes `shown`.
double Step(QuafInTerminal& quaf, std::string_view keys, const ScreenTest& shown, const std::string& what) {
  auto start = BenchClock::now();
  quaf.Type(keys);
  if (!quaf.WaitFor(shown, In(kStepTimeoutMs))) throw StepFailed{what, quaf.Screen().Text()};
  return MillisecondsSince(start);
}

// A list dialog is drawn once its title, its column heading, the scroll bar's lower
// arrow and the shadow of its buttons (the last row drawn) are there.
ScreenTest ListDrawn(std::string title, std::string heading) {
  return [title, heading](const TerminalScreen& screen) {
    return screen.Shows(title) && screen.Shows(heading) && screen.Shows("▼ ║") && screen.Shows("  ▀▀▀  ");
  };
}

// The name of the first recipe of `category` the recipe list shows (its text is the
// category padded to 16, a blank and the name); empty when none is.
std::string FirstShownOf(const TerminalScreen& screen, const std::string& category) {
  for (int y = 0; y < screen.Rows(); ++y) {
    std::string row = screen.Row(y);
    std::size_t at = row.find("║ " + category);
    if (at == std::string::npos) continue;
    std::string name = row.substr(at + std::string("║ ").size() + 17, 23);
    return name.substr(0, name.find_last_not_of(' ') + 1);
  }
  return {};
}

using Figures = std::map<std::string, std::vector<double>>;

// The steps in the order they are printed, with their targets in milliseconds (0:
// none).
struct StepTarget {
  const char* Name;
  int TargetMs;
};
constexpr StepTarget kSteps[] = {
    {"start to the first frame", 0},
    {"start to the About box", 50},
    {"F3 to the recipe list drawn", 50},
    {"a type-ahead key in the list", 50},
    {"Enter to the recipe window drawn", 50},
    {"F2 to the details dialog", 0},
    {"Enter to the replace question", 0},
    {"Y to the saved title", 0},
    {"F2 + Replace, the three together", 50},
    {"Alt-L in the window to its log", 50},
    {"Alt-L on the desktop to the whole log", 50},
    {"OK of a filter with a text phrase to the list", 200},
    {"Alt-X to the end of QUAF", 50},
};

// One session on the set in `directory`; adds its figures. `run` names the new title.
void Session(const std::string& directory, int run, Figures& figures) {
  QuafInTerminal quaf(directory);
  figures["start to the first frame"].push_back(SinceStart(quaf, Showing("F10 Menu"), "the first frame"));
  figures["start to the About box"].push_back(SinceStart(quaf, Showing("cookbook"), "the About box"));
  Step(quaf, keys::kEnter, NotShowing("cookbook"), "the About box to close");

  figures["F3 to the recipe list drawn"].push_back(
      Step(quaf, keys::kF3, ListDrawn("Recipe Selection", "Category         Name"), "the recipe list"));
  figures["a type-ahead key in the list"].push_back(Step(
      quaf, "B",
      [](const TerminalScreen& screen) {
        return screen.Row(7).find("║B ") != std::string::npos && !FirstShownOf(screen, "Barleywine").empty();
      },
      "the list moved to the first Barleywine"));
  const std::string name = FirstShownOf(quaf.Screen(), "Barleywine");
  figures["Enter to the recipe window drawn"].push_back(Step(
      quaf, keys::kEnter,
      [titled = Titled(name)](const TerminalScreen& screen) {
        return titled(screen) && screen.Row(23).find(" 1:1 ") != std::string::npos;
      },
      "the recipe window of " + name));

  const std::string renamed = "Renamed in run " + std::to_string(run);
  double details = Step(quaf, keys::kF2, Showing("OK   ▄    Cancel ▄"), "the details dialog");
  quaf.Type(renamed);
  double question = Step(
      quaf, keys::kEnter,
      [&name](const TerminalScreen& screen) {
        return screen.Shows("Replace " + name + "?") && screen.Shows("Cancel ▄  ║");
      },
      "the replace question");
  double saved = Step(quaf, "y", Titled(renamed), "the saved title");
  figures["F2 to the details dialog"].push_back(details);
  figures["Enter to the replace question"].push_back(question);
  figures["Y to the saved title"].push_back(saved);
  figures["F2 + Replace, the three together"].push_back(details + question + saved);

  figures["Alt-L in the window to its log"].push_back(
      Step(quaf, keys::Alt('l'), Showing("--- New Entry ---"), "the recipe's log"));
  Step(quaf, "\x1b", NotShowing("--- New Entry ---"), "the recipe's log to close");
  Step(quaf, keys::kAltF3, NotShowing(" " + renamed + " "), "the recipe window to close");
  figures["Alt-L on the desktop to the whole log"].push_back(
      Step(quaf, keys::Alt('l'), ListDrawn("Log Selection", "Date        Recipe"), "the whole log"));
  Step(quaf, "\x1b", NotShowing("Log Selection"), "the log list to close");

  // A phrase hardly any text holds, so that nearly every line of every text is read:
  // eight fields on to the search text, one from it to OK.
  Step(quaf, keys::Alt('s') + "q", Showing("Search for Recipe Text Containing"), "the filter dialog");
  quaf.Type(std::string(8, '\t') + "airlock airlock airlock\t");
  figures["OK of a filter with a text phrase to the list"].push_back(Step(
      quaf, keys::kEnter,
      [drawn = ListDrawn("Recipe Selection", "Category         Name")](const TerminalScreen& screen) {
        return drawn(screen) && screen.Shows("UnFilter");
      },
      "the filtered recipe list"));
  Step(quaf, "\x1b", NotShowing("Recipe Selection"), "the filtered list to close");

  auto exitStart = BenchClock::now();
  quaf.Type(keys::Alt('x'));
  int status = quaf.WaitForExit(In(kStepTimeoutMs));
  if (status != 0)
    throw StepFailed{"a clean exit (status " + std::to_string(status) + ")", quaf.Screen().Text()};
  figures["Alt-X to the end of QUAF"].push_back(MillisecondsSince(exitStart));
  figures["peak memory"].push_back(quaf.PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : QuafOfThisBuild();
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  if (!std::filesystem::exists(program) || runs < 1) {
    std::fprintf(stderr, "usage: session_bench [QUAF] [RUNS]  (no QUAF at %s)\n", program.c_str());
    return 2;
  }
  ScratchDirectory set("quaf_session_set");
  QUAFPath = set.Prefix();
  if (!WriteLargeSetInChild()) return 1;
  std::filesystem::copy_file(program, set.Prefix() + "QUAF");

  Figures figures;
  try {
    for (int run = 0; run <= runs; ++run) {
      ScratchDirectory directory("quaf_session_run");
      CopyFiles(set.Prefix(), directory.Prefix());
      Figures these;
      Session(directory.Prefix(), run, these);
      if (run == 0) continue;  // the warm-up: the program and the copy now in the page cache
      for (auto& [step, values] : these)
        figures[step].insert(figures[step].end(), values.begin(), values.end());
    }
  } catch (const StepFailed& failed) {
    std::fprintf(stderr, "QUAF did not show %s; the screen:\n%s", failed.What.c_str(), failed.Screen.c_str());
    return 1;
  }
  std::printf("QUAF on the large set in a pseudo-terminal, medians of %d runs (ms):\n", runs);
  for (const StepTarget& step : kSteps) {
    std::printf("  %-46s %7.2f", step.Name, Median(figures[step.Name]));
    if (step.TargetMs > 0) std::printf("   (target <= %d)", step.TargetMs);
    std::printf("\n");
  }
  std::printf("  %-46s %7.1f MB (target <= 64)\n", "peak resident memory", Median(figures["peak memory"]));
  return 0;
}
