/*
 * Runs FormatDecimal over a table of value, number of decimals and expected text, with one test
 * for each row. The rows fix rounding by the decimal digits as written, halves going away from
 * zero: 2.675 with 2 decimals gives 2.68 although the nearest double lies slightly below it.
 */
#include "text/decimal_format.h"

#include <gtest/gtest.h>

#include <limits>

struct DecimalCase {
  double value;
  int decimals;
  const char* expected;
};

class FormatDecimalCases : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimalCases, RoundsAsDecimalArithmetic) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatDecimalCases,
    ::testing::Values(DecimalCase{1.0505, 3, "1.051"}, DecimalCase{1.0504999, 3, "1.050"},
                      DecimalCase{2.675, 2, "2.68"}, DecimalCase{1.005, 2, "1.01"},
                      DecimalCase{0.125, 2, "0.13"}, DecimalCase{-0.125, 2, "-0.13"},
                      DecimalCase{-0.004, 2, "0.00"}, DecimalCase{-0.0, 1, "0.0"},
                      DecimalCase{9.9996, 3, "10.000"}, DecimalCase{99.95, 1, "100.0"},
                      DecimalCase{0.5, 0, "1"}, DecimalCase{-2.5, 0, "-3"}, DecimalCase{0.4, 0, "0"},
                      DecimalCase{123.4, 1, "123.4"}, DecimalCase{1e-7, 3, "0.000"},
                      DecimalCase{0.0005, 3, "0.001"}, DecimalCase{12345678.0, 0, "12345678"},
                      DecimalCase{1e20, 2, "100000000000000000000.00"}, DecimalCase{0.0, 3, "0.000"},
                      DecimalCase{std::numeric_limits<double>::infinity(), 2, "*"},
                      DecimalCase{std::numeric_limits<double>::quiet_NaN(), 0, "*"}));
