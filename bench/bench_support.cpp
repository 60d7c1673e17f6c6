/*
 * Helpers that time steps, summarise the times, and isolate a step's files in a scratch directory
 * and its memory in a forked child.
 */
#include "bench_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

double MillisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Sorted 1, 2, 3, 4 gives middle 2, so the result averages values[1] and values[2]: 2.5.
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool ReportMedian(const char* what, std::vector<double> times, double target) {
  const double median = Median(times);
  // Median sorted only its own copy; back() is the worst time only after this sort.
  std::sort(times.begin(), times.end());
  std::printf("%s: median %.3f ms, worst %.3f ms (target %.0f ms: %s)\n", what, median, times.back(), target,
              median <= target ? "met" : "NOT MET");
  return median <= target;
}

ScratchDirectory::ScratchDirectory(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  prefix_ = pattern + "/";
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(prefix_, ignored);
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The value is in kB, so 8192 gives 8; without such a line the result is -1.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

bool RunInChild(const std::function<int()>& step) {
  pid_t child = ::fork();
  if (child < 0) return false;
  // _exit runs no destructors or exit handlers, so the child neither removes the parent's scratch
  // directories nor flushes output buffers copied from it.
  if (child == 0) ::_exit(step());
  int status = 0;
  // A child ended by a signal counts as failed.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CopyFiles(const std::string& from, const std::string& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    std::filesystem::copy_file(entry.path(), to + entry.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}
