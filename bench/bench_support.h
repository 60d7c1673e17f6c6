// What the benchmark programs share: timing and medians, scratch directories, peak
// memory, and running a step in a child process (so that its memory does not count).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

// Milliseconds since `start`.
double MillisecondsSince(BenchClock::time_point start);

// The median of `values` (not empty).
double Median(std::vector<double> values);

// Prints "<what>: median ... ms, worst ... ms (target ... ms: met)" for `times` (not
// empty) and answers whether the median met `target` milliseconds.
bool ReportMedian(const char* what, std::vector<double> times, double target);

// A new directory under the system's temporary directory, removed with its content.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& stem);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  // The directory with a trailing separator, as QUAFPath holds it.
  const std::string& Prefix() const { return prefix_; }

 private:
  std::string prefix_;
};

// The peak resident memory of this process so far, in megabytes (VmHWM).
double PeakResidentMegabytes();

// Runs `step` in a forked child and waits for it; true when it ended with status 0.
bool RunInChild(const std::function<int()>& step);

// Copies every file of directory `from` into directory `to` (both with trailing
// separators), replacing files of the same name.
void CopyFiles(const std::string& from, const std::string& to);
