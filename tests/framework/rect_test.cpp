/*
 * Checks rectangle arithmetic and point containment on plain values. One test runs a table of
 * operations, each on a fresh copy of the same rectangle; the other probes the edges of a
 * half-open one.
 */
#include "framework/rect.h"

#include <gtest/gtest.h>

namespace {

TEST(TRect, IntersectUnionGrowMove) {
  struct Case {
    const char* name;
    TRect result;
    TRect expected;
  };
  const TRect a(2, 1, 10, 6);
  const Case cases[] = {
      {"overlap", TRect(a).Intersect(TRect(5, 3, 20, 20)), TRect(5, 3, 10, 6)},
      {"inside", TRect(a).Intersect(TRect(3, 2, 4, 3)), TRect(3, 2, 4, 3)},
      {"apart is empty", TRect(a).Intersect(TRect(12, 8, 14, 9)), TRect(12, 8, 12, 8)},
      {"union", TRect(a).Union(TRect(0, 4, 5, 9)), TRect(0, 1, 10, 9)},
      {"grow", TRect(a).Grow(1, 1), TRect(1, 0, 11, 7)},
      {"shrink", TRect(a).Grow(-1, -2), TRect(3, 3, 9, 4)},
      {"move", TRect(a).Move(-3, 2), TRect(-1, 3, 7, 8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.name;
  }
  // The larger top-left (12, 8) lies past the smaller bottom-right (10, 6), so the result
  // collapses to zero size at (12, 8).
  EXPECT_TRUE(TRect(a).Intersect(TRect(12, 8, 14, 9)).IsEmpty());
}

TEST(TRect, ContainsIncludesTopLeftExcludesBottomRight) {
  const TRect r(2, 1, 10, 6);
  EXPECT_TRUE(r.Contains({2, 1}));
  EXPECT_TRUE(r.Contains({9, 5}));
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({9, 6}));
  EXPECT_FALSE(r.Contains({1, 3}));
  EXPECT_FALSE(TRect(3, 3, 3, 8).Contains({3, 4}));
}

}  // namespace
