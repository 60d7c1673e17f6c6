// Kills QUAFCVT at random moments of a conversion and checks, after what the next
// start of either program does (FinishInterruptedLogConversion), that the log table
// is whole: either the old table, unconverted, with no OLDLOG files, or the new one
// with every record, mark and memo text converted and the old one kept as OLDLOG.
// Two series: kills at a random time in the whole run, and kills a random few
// moment after the commit marker appears (inotify), within the commit's usual length.
//   usage: quafcvt_crash_bench [QUAFCVT] [TRIALS PER SERIES] [RECORDS]
//   (defaults: ../QUAFCVT beside this program's directory, 100, 2000)
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../tests/converter/old_log_table.h"
#include "db/kit/dates.h"
#include "db/kit/errors.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/log_conversion.h"
#include "db/quaf_path.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  std::string bytes;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

std::vector<LogEntry> OldEntries(int count) {
  std::vector<LogEntry> entries;
  for (int i = 1; i <= count; ++i) {
    LogEntry entry;
    entry.Deleted = i % 7 == 0;
    entry.Id = i;
    entry.Recipe = 1 + i % 300;
    entry.Started = "03/" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(1 + i % 28) + "/1993";
    entry.StartGravity = 1.040 + (i % 30) / 1000.0;
    entry.EndGravity = 1.010;
    entry.HopIBU = (i % 900) / 100.0;
    if (i % 3 != 0) entry.Notes = "Batch " + std::to_string(i) + " notes.\n" + std::string(40 + i % 200, 'x');
    entries.push_back(entry);
  }
  return entries;
}

bool SameEntries(const std::vector<LogEntry>& a, const std::vector<LogEntry>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const LogEntry& x, const LogEntry& y) { return x.SameValues(y); });
}

pid_t Start(const fs::path& program) {
  pid_t child = ::fork();
  if (child == 0) {
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::execl(program.c_str(), "QUAFCVT", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Waits until the commit marker is created (or, with IN_DELETE, removed) in the
// watched directory, or the child has ended; false then.
bool AwaitMarker(int notify, pid_t child, std::uint32_t what) {
  char events[4096];
  for (;;) {
    if (::waitpid(child, nullptr, WNOHANG) == child) return false;
    ssize_t got = ::read(notify, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & what) && event->len > 0 && std::string(event->name) == "QUAFLOG.DBF.CVT")
        return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// What a kill left, before anything finished it: how many of the swap's steps were
// done (0: marker only ... 5: hop index removed too), for kills that left the marker.
struct Tally {
  int oldWhole = 0, newWhole = 0, broken = 0;
  std::map<int, int> markerLeftAtStep;
};

class Trials {
 public:
  Trials(fs::path program, fs::path root, int records)
      : program_(std::move(program)), root_(std::move(root)) {
    fs::create_directories(root_ / "template");
    old_ = OldEntries(records);
    if (!WriteOldLogTable(root_ / "template/QUAFLOG.DBF", old_))
      throw std::runtime_error(kit::DBFErrorMessage());
    std::FILE* index = std::fopen((root_ / "template/HOPLID.IND").c_str(), "wb");
    std::fputs("an old index", index);
    std::fclose(index);
    for (LogEntry entry : old_) {
      // As the new field N(5,1) stores it.
      entry.HopIBU = kit::RealVal(kit::SReal(entry.HopIBU * 100, 5, 1));
      new_.push_back(entry);
    }
    oldTable_ = ReadAll(root_ / "template/QUAFLOG.DBF");
    oldMemo_ = ReadAll(root_ / "template/QUAFLOG.DBT");
    trial_ = root_ / "trial";
    fs::create_directories(trial_);
    fs::copy_file(program_, trial_ / "QUAFCVT", fs::copy_options::overwrite_existing);
  }

  void Reset() {
    for (const fs::directory_entry& entry : fs::directory_iterator(trial_))
      if (entry.path().filename() != "QUAFCVT") fs::remove(entry.path());
    for (const char* name : {"QUAFLOG.DBF", "QUAFLOG.DBT", "HOPLID.IND"})
      fs::copy_file(root_ / "template" / name, trial_ / name);
  }

  // The medians of 5 uninterrupted runs: the whole run and the time from the marker's
  // creation to its removal, in microseconds.
  std::pair<double, double> CleanRunMicroseconds() {
    std::vector<double> runs, commits;
    for (int i = 0; i < 5; ++i) {
      Reset();
      int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
      ::inotify_add_watch(notify, trial_.c_str(), IN_CREATE | IN_DELETE);
      Clock::time_point start = Clock::now();
      pid_t child = Start(trial_ / "QUAFCVT");
      AwaitMarker(notify, child, IN_CREATE);
      Clock::time_point marked = Clock::now();
      AwaitMarker(notify, child, IN_DELETE);
      Clock::time_point unmarked = Clock::now();
      ::waitpid(child, nullptr, 0);
      ::close(notify);
      runs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      commits.push_back(std::chrono::duration<double, std::micro>(unmarked - marked).count());
    }
    std::sort(runs.begin(), runs.end());
    std::sort(commits.begin(), commits.end());
    return {runs[2], commits[2]};
  }

  // One kill, `delay` after the start or, with `afterMarker`, after the commit marker
  // appears; then the check.
  void KillOnce(std::chrono::microseconds delay, bool afterMarker, Tally& tally) {
    Reset();
    int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ::inotify_add_watch(notify, trial_.c_str(), IN_CREATE);
    pid_t child = Start(trial_ / "QUAFCVT");
    if (afterMarker) AwaitMarker(notify, child, IN_CREATE);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(notify);
    Check(tally);
  }

 private:
  void Check(Tally& tally) {
    if (fs::exists(trial_ / "QUAFLOG.DBF.CVT")) {
      int step = fs::exists(trial_ / "OLDLOG.DBF") + fs::exists(trial_ / "OLDLOG.DBT") +
                 !fs::exists(trial_ / "QN.DBF") + !fs::exists(trial_ / "QN.DBT") +
                 !fs::exists(trial_ / "HOPLID.IND");
      ++tally.markerLeftAtStep[step];
    }
    QUAFPath = trial_.string() + "/";
    kit::Set_AutoHalt_Off();
    bool finished = FinishInterruptedLogConversion();
    std::vector<LogEntry> now = finished ? ReadLogTable(trial_ / "QUAFLOG.DBF") : std::vector<LogEntry>();
    bool oldKept = fs::exists(trial_ / "OLDLOG.DBF") || fs::exists(trial_ / "OLDLOG.DBT");
    if (finished && !oldKept && SameEntries(now, old_) && ReadAll(trial_ / "QUAFLOG.DBF") == oldTable_) {
      ++tally.oldWhole;
    } else if (finished && oldKept && SameEntries(now, new_) && ReadAll(trial_ / "OLDLOG.DBF") == oldTable_ &&
               ReadAll(trial_ / "OLDLOG.DBT") == oldMemo_ && !fs::exists(trial_ / "HOPLID.IND")) {
      ++tally.newWhole;
    } else {
      ++tally.broken;
      std::printf("  broken: %s\n", kit::DBFErrorMessage().c_str());
    }
  }

  fs::path program_, root_, trial_;
  std::vector<LogEntry> old_, new_;
  std::string oldTable_, oldMemo_;
};

void Report(const char* series, const Tally& tally) {
  std::printf("%s\n  old whole %d, new whole %d, broken %d; marker left at swap step:", series,
              tally.oldWhole, tally.newWhole, tally.broken);
  for (const auto& [step, count] : tally.markerLeftAtStep) std::printf(" %d: %d", step, count);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  fs::path self = fs::canonical("/proc/self/exe");
  fs::path program = argc > 1 ? fs::path(argv[1]) : self.parent_path().parent_path() / "QUAFCVT";
  int trials = argc > 2 ? std::stoi(argv[2]) : 100;
  int records = argc > 3 ? std::stoi(argv[3]) : 2000;
  std::string pattern = (fs::temp_directory_path() / "quafcvt_crash_XXXXXX").string();
  if (!fs::exists(program) || ::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "usage: quafcvt_crash_bench [QUAFCVT] [TRIALS] [RECORDS]\n");
    return 2;
  }
  kit::Set_Century_On();
  kit::Set_AutoHalt_Off();
  Trials run(program, pattern, records);
  auto [runUs, commitUs] = run.CleanRunMicroseconds();
  std::printf(
      "%d records in %s: uninterrupted conversion %.1f ms, of it the commit (marker to marker) %.0f us "
      "(medians of 5)\n",
      records, pattern.c_str(), runUs / 1000, commitUs);
  std::fflush(stdout);

  std::mt19937 random(20240601);
  Tally whole, commit;
  std::uniform_int_distribution<int> anyMoment(0, static_cast<int>(runUs * 1.1));
  for (int i = 0; i < trials; ++i) run.KillOnce(std::chrono::microseconds(anyMoment(random)), false, whole);
  std::uniform_int_distribution<int> inCommit(0, static_cast<int>(commitUs * 1.1));
  for (int i = 0; i < trials; ++i) run.KillOnce(std::chrono::microseconds(inCommit(random)), true, commit);
  Report("Killed at a random moment of the whole run:", whole);
  Report("Killed at a random moment of the commit, after the marker appeared:", commit);
  fs::remove_all(pattern);
  return whole.broken + commit.broken == 0 ? 0 : 1;
}
