/*
 * Checks how text is turned into numbers, mostly by tables of texts with the exact value expected
 * for each. The three readers take as much of the text as forms a number and ignore the rest, so
 * text without a number at its start gives 0 and a value out of range gives the nearest limit. A
 * long run of random plain numbers is also compared with strtod.
 */
#include "db/kit/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

struct RealCase {
  const char* text;
  double value;
};

}  // namespace

TEST(KitNumbers, RealValCleansUpAndStopsAtTheFirstForeignCharacter) {
  // An exponent counts only if it has digits, so 2E and 4e+x stop before the e. Leading blanks are
  // passed over but a tab is not, and a blank after a sign or a dollar ends the reading before any
  // digit.
  const RealCase cases[] = {
      {"$1,234.5", 1234.5},
      {".5", 0.5},
      {"12abc", 12},
      {"  +7 9", 7},
      {"****", 0},
      {"", 0},
      {"     ", 0},
      {"-3.25", -3.25},
      {"  -.5", -0.5},
      {"5.", 5},
      {"1.051", 1.051},
      {"$$1,0$0", 100},
      {"1,000,000", 1e6},
      {"1.5E3", 1500},
      {"2e-3", 0.002},
      {"2E", 2},
      {"2E+", 2},
      {"4e+x", 4},
      {"1.2.3", 1.2},
      {"++5", 0},
      {"+-5", 0},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {"- 5", 0},
      {"$ 5", 0},
      {"$-5", -5},
      {"-$5", -5},
      {"12 345", 12},
      {"\t12", 0},
      {"0x1A", 0},
      {"1e400", std::numeric_limits<double>::max()},
      {"-1e400", -std::numeric_limits<double>::max()},
      {"1e-400", 0},
      {"0.0000000001e-400", 0},
      {"12345678901234567890e300", std::numeric_limits<double>::max()},
      {"0e99999999999999999999", 0},
      {"nan", 0},
      {"inf", 0},
  };
  for (const RealCase& c : cases) EXPECT_EQ(kit::RealVal(c.text), c.value) << '"' << c.text << '"';
}

TEST(KitNumbers, RealValOfALongDigitRunIsTheLargestDouble) {
  std::string digits(400, '9');
  EXPECT_EQ(kit::RealVal(digits), std::numeric_limits<double>::max());
  EXPECT_EQ(kit::RealVal("0." + std::string(400, '0') + "1"), 0);
  // 0 and -0 compare equal, so it takes the sign bit to show that no negative zero is given.
  EXPECT_FALSE(std::signbit(kit::RealVal("-0")));
}

// Numeric fields hold right-aligned plain numbers, which the reader takes by a short
// way: its values must be the correctly rounded ones that the system's strtod gives.
TEST(KitNumbers, PlainFieldNumbersReadAsCorrectlyRoundedValues) {
  // The fixed seed gives the same numbers in every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // At most 15 digits keep the number, read without its point, below 2 to the 53rd, where a
    // double holds every integer exactly.
    int digits = 1 + static_cast<int>(random() % 15);
    std::string number;
    for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + random() % 10);
    // The point may land before the first digit or after the last; the minus is put in afterwards
    // so that it stays in front.
    if (random() % 2) number.insert(random() % (number.size() + 1), ".");
    if (random() % 4 == 0) number.insert(0, "-");
    std::string text = std::string(random() % 4, ' ') + number;
    double expected = std::strtod(number.c_str(), nullptr);
    if (expected == 0) expected = 0;  // the reader gives no negative zero
    ASSERT_EQ(kit::RealVal(text), expected) << '"' << text << '"';
    ASSERT_FALSE(std::signbit(kit::RealVal(text)) && expected == 0) << '"' << text << '"';
  }
}

// Unlike RealVal this knows no exponent and takes one dollar only: 1e3 gives 1 and $$5 gives 0.
// Results are held to the 16-bit range, so 40000 gives 32767.
TEST(KitNumbers, IntegerValReadsDigitsOneDollarAndClamps) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"40000", 32767}, {"-40000", -32768},
      {"32767", 32767}, {"-32768", -32768},
      {"32768", 32767}, {"99999999999999999999", 32767},
      {"  +7 9", 7},    {"$1,234", 1234},
      {"$$5", 0},       {"12.7", 12},
      {"-12.7", -12},   {"12abc", 12},
      {"****", 0},      {"", 0},
      {"  ", 0},        {"1e3", 1},
      {"-0", 0},        {"+", 0},
      {"0042", 42},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::IntegerVal(c.text), c.value) << '"' << c.text << '"';
}

// Exponents count here, so 1.5e3 gives 1500. The fraction is cut off before the limits apply:
// 2147483647.9 still fits, while 2147483648 is held to 2147483647.
TEST(KitNumbers, LongvalTruncatesTowardZeroAndClamps) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12.9", 12},
      {"-12.9", -12},
      {"0.99", 0},
      {"-0.99", 0},
      {"99999", 99999},
      {"2147483647", 2147483647},
      {"2147483647.9", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"1e400", 2147483647},
      {"-1e400", -2147483647 - 1},
      {"$1,234.5", 1234},
      {"1.5e3", 1500},
      {"*****", 0},
      {"   17", 17},
      {"  -42", -42},
      {"   -0", 0},
      {"     ", 0},
      {"999999999999999", 2147483647},
      {"-999999999999999", -2147483647 - 1},
      {"9999999999999999", 2147483647},
      {"  1 2", 1},
      {" 12-", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::Longval(c.text), c.value) << '"' << c.text << '"';
}
