/*
 * Checks the kit's text helpers one call at a time, with the weight on limits: blanks against
 * other bytes, bytes outside ASCII, lengths capped at 255 and numbers wider than their field.
 */
#include "db/kit/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(KitStrings, TrimmingTakesOnlyBlanksFromItsSide) {
  using namespace std::string_literals;
  EXPECT_EQ(kit::Trim("  Pale Ale   "), "  Pale Ale");
  EXPECT_EQ(kit::Trim("     "), "");
  // The s suffix keeps the NUL inside the string; it is not a blank, so trimming stops there.
  EXPECT_EQ(kit::Trim("Ale\0 "s), "Ale\0"s);
  EXPECT_EQ(kit::Ltrim("   Pale Ale  "), "Pale Ale  ");
  EXPECT_EQ(kit::Ltrim("   "), "");
  EXPECT_EQ(kit::Ltrim(""), "");
}

TEST(KitStrings, UpperCaseChangesAsciiLettersOnly) {
  EXPECT_EQ(kit::Upper("Stout, 1.050 abz"), "STOUT, 1.050 ABZ");
  EXPECT_EQ(kit::Upper("M\x84rzen \x81"), "M\x84RZEN \x81");  // CP437 umlauts stay
  EXPECT_EQ(kit::Upcase('q'), 'Q');
  // '{' and '`' are the direct neighbours of 'z' and 'a' in ASCII and catch a range check that is
  // off by one.
  EXPECT_EQ(kit::Upcase('{'), '{');
  EXPECT_EQ(kit::Upcase('`'), '`');
  EXPECT_EQ(kit::Upcase('\x87'), '\x87');
}

TEST(KitStrings, RepetitionIsEmptyBelowOneAndStopsAt255) {
  struct Case {
    int count;
    std::size_t length;
  } cases[] = {
      {-5, 0}, {0, 0}, {1, 1}, {80, 80}, {255, 255}, {256, 255}, {std::numeric_limits<int>::max(), 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(kit::Replicate('-', c.count), std::string(c.length, '-')) << c.count;
    EXPECT_EQ(kit::Space(c.count), std::string(c.length, ' ')) << c.count;
  }
}

TEST(KitStrings, NumbersAreRightAlignedAndNeverCut) {
  EXPECT_EQ(kit::SInteger(12, 5), "   12");
  EXPECT_EQ(kit::SInteger(0, 5), "    0");
  EXPECT_EQ(kit::SInteger(-12, 4), " -12");
  EXPECT_EQ(kit::SInteger(123456, 5), "123456");
  EXPECT_EQ(kit::SInteger(7, 0), "7");
  EXPECT_EQ(kit::SInteger(7, -3), "7");
  // The smallest 64-bit value has no positive counterpart, so an implementation that negates it
  // first would overflow.
  EXPECT_EQ(kit::SInteger(std::numeric_limits<std::int64_t>::min(), 1), "-9223372036854775808");
  EXPECT_EQ(kit::SInteger(1, 1000).size(), 255u);

  EXPECT_EQ(kit::SReal(1.0505, 5, 3), "1.051");
  EXPECT_EQ(kit::SReal(1.0505, 8, 3), "   1.051");
  // 5.25 is exact in binary and so a true tie; it rounds away from zero, where rounding to even
  // would give 5.2.
  EXPECT_EQ(kit::SReal(5.25, 6, 1), "   5.3");
  // A negative value that rounds to zero loses its minus sign.
  EXPECT_EQ(kit::SReal(-0.004, 5, 2), " 0.00");
  EXPECT_EQ(kit::SReal(123.4, 4, 1), "123.4");
  EXPECT_EQ(kit::SReal(12.0, 3, 0), " 12");
  EXPECT_EQ(kit::SReal(std::numeric_limits<double>::quiet_NaN(), 3, 1), "  *");
}

TEST(KitStrings, DifferentComparesExactlyTheGivenBytes) {
  // The NUL before the last byte shows that the comparison goes by length and does not stop as a C
  // string would.
  const char a[] = {'a', 'b', 'c', '\0', 'x'};
  const char b[] = {'a', 'b', 'c', '\0', 'y'};
  EXPECT_FALSE(kit::Different(a, b, 4));
  EXPECT_TRUE(kit::Different(a, b, 5));
  EXPECT_FALSE(kit::Different(a, b, 0));
  EXPECT_FALSE(kit::Different(nullptr, nullptr, 0));
}
