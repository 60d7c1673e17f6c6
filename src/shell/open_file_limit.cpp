/*
 * Computes the wanted soft open-file limit, then asks the system for it.
 */
#include "shell/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace {

constexpr std::uint64_t kWantedHandles = 255;

}  // namespace

std::uint64_t WantedOpenFileLimit(std::uint64_t current, std::uint64_t hard) {
  // Current 100 with hard 200 gives 200; current 1024 with hard 4096 stays 1024.
  return std::max(current, std::min(kWantedHandles, hard));
}

std::uint64_t RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  // RLIM_INFINITY is the largest rlim_t, so the arithmetic needs no special case.
  rlim_t wanted = static_cast<rlim_t>(WantedOpenFileLimit(limit.rlim_cur, limit.rlim_max));
  if (wanted != limit.rlim_cur) {
    rlimit raised = limit;
    raised.rlim_cur = wanted;
    // On failure the old values stay in limit, so the result is still the limit in force.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur;
}
