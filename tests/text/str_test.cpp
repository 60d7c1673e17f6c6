/*
 * Checks that Str cuts long text at its capacity and leaves no stale bytes behind, so that equal
 * texts can be compared as raw memory.
 */
#include "text/str.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<Str<10>>);
// 50 characters and one byte more, with no padding.
static_assert(sizeof(Str<50>) == 51);

TEST(Str, KeepsFirstCharactersOfLongerText) {
  Str<5> text = "Pilsener";
  EXPECT_EQ(text.Length(), 5u);
  EXPECT_EQ(text.View(), "Pilse");
}

TEST(Str, EqualTextsAreEqualByteForByte) {
  Str<8> a = "Bock beer";
  Str<8> b = "Stout";
  b = "Bock beer";
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
  b = "Bock";  // shorter text zeroes what the longer one left behind
  Str<8> c = "Bock";
  EXPECT_EQ(0, std::memcmp(&b, &c, sizeof b));
  EXPECT_TRUE(b == c);
  EXPECT_FALSE(a == c);
}
