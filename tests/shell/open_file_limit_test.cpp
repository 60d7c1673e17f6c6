// The open-file limit: raised to 255 where the hard limit allows, never lowered.
#include "shell/open_file_limit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <limits>

namespace {

// The rule is max(current, min(hard, 255)). For 20 / 100 that is max(20, 100) = 100; for 1024 /
// 4096 it is max(1024, 255) = 1024, so a higher limit is kept.
TEST(OpenFileLimit, WantedLimitIsTheLargerOfCurrentAndWhatTheHardLimitAllowsUpTo255) {
  constexpr std::uint64_t kInfinite = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::uint64_t current, hard, wanted;
  } cases[] = {
      {20, 4096, 255},      {1024, 4096, 1024},    {20, 100, 100}, {255, 255, 255},
      {20, kInfinite, 255}, {300, kInfinite, 300}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantedOpenFileLimit(c.current, c.hard), c.wanted) << c.current << " / " << c.hard;
  }
}

TEST(OpenFileLimit, RaisingSetsTheSoftLimitAndNeverLowersIt) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit low = before;
  // Lowered first so that there is normally something to raise, and capped at the hard limit
  // because setrlimit rejects a soft limit above it.
  low.rlim_cur = std::min<rlim_t>(before.rlim_max, 64);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);

  std::uint64_t result = RaiseOpenFileLimit();
  rlimit after{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
  EXPECT_EQ(result, after.rlim_cur);
  EXPECT_EQ(after.rlim_cur, WantedOpenFileLimit(low.rlim_cur, before.rlim_max));
  EXPECT_EQ(after.rlim_max, before.rlim_max);
  // A second call finds nothing to raise.
  EXPECT_EQ(RaiseOpenFileLimit(), after.rlim_cur);
  // The limit belongs to the whole process, so it is put back for the tests that run after this
  // one.
  setrlimit(RLIMIT_NOFILE, &before);
}

}  // namespace
