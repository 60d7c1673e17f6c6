#include "db/kit/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace kit {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text a reader parses: from the first non-blank to the next blank, without
// ',' and without '$' (every one, or only the first when `everyDollar` is false).
std::string CleanNumberText(std::string_view text, bool everyDollar) {
  std::string out;
  bool dollarDropped = false;
  std::size_t at = text.find_first_not_of(' ');
  for (; at < text.size() && text[at] != ' '; ++at) {
    char c = text[at];
    if (c == ',') continue;
    if (c == '$' && (everyDollar || !dollarDropped)) {
      dollarDropped = true;
      continue;
    }
    out += c;
  }
  return out;
}

// Consumes one leading sign at `at`; true when it is '-'.
bool TakeSign(std::string_view text, std::size_t& at) {
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
  return text[at++] == '-';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The power of ten of the first significant digit of the unsigned decimal text
// `number` (digits, point, exponent), for telling overflow from underflow.
long DecimalOrder(std::string_view number) {
  std::size_t exponentAt = number.find_first_of("eE");
  std::string_view mantissa = number.substr(0, exponentAt);
  long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::size_t at = exponentAt + 1;
    bool negative = TakeSign(number, at);
    for (; at < number.size(); ++at) exponent = std::min(exponent * 10 + (number[at] - '0'), 1'000'000L);
    if (negative) exponent = -exponent;
  }
  std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
  std::size_t firstSignificant = mantissa.find_first_of("123456789");
  if (firstSignificant == std::string_view::npos) return 0;
  long order = firstSignificant < pointAt ? static_cast<long>(pointAt - firstSignificant) - 1
                                          : -static_cast<long>(firstSignificant - pointAt);
  return order + exponent;
}

// The value of a number in the plain form that numeric fields hold (leading blanks, an
// optional '-', at most 15 digits with an optional decimal point, nothing after), read
// without the general clean-up: the quotient of two exact integers, rounded once, is
// the value the full reader gives. False for any other text.
bool PlainNumber(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (IsDigit(c)) {
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  value = static_cast<double>(mantissa);
  if (decimals > 0) value /= kPowersOfTen[decimals];
  if (negative && value != 0) value = -value;
  return true;
}

// The value of a whole number in the plain form that identifiers and memo blocks hold
// (leading blanks, an optional '-', 1 to 15 digits, nothing after): exact, and so the
// value the full reader gives. False for any other text.
bool PlainWholeNumber(std::string_view text, std::int64_t& value) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  const std::size_t digits = text.size() - at;
  if (digits == 0 || digits > 15) return false;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!IsDigit(text[at])) return false;
    magnitude = magnitude * 10 + (text[at] - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::int16_t IntegerVal(std::string_view text) {
  std::string clean = CleanNumberText(text, false);
  std::size_t at = 0;
  bool negative = TakeSign(clean, at);
  int magnitude = 0;
  for (; at < clean.size() && IsDigit(clean[at]); ++at)
    magnitude = std::min(magnitude * 10 + (clean[at] - '0'), 32768);
  int value = negative ? -magnitude : magnitude;
  return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

double RealVal(std::string_view text) {
  if (double plain; PlainNumber(text, plain)) return plain;
  std::string clean = CleanNumberText(text, true);
  std::size_t at = 0;
  bool negative = TakeSign(clean, at);
  std::size_t start = at;
  std::size_t end = SkipDigits(clean, at);
  bool hasDigits = end > start;
  if (end < clean.size() && clean[end] == '.') {
    std::size_t fractionEnd = SkipDigits(clean, end + 1);
    hasDigits = hasDigits || fractionEnd > end + 1;
    end = fractionEnd;
  }
  if (!hasDigits) return 0;
  if (end < clean.size() && (clean[end] == 'e' || clean[end] == 'E')) {
    std::size_t exponentAt = end + 1;
    TakeSign(clean, exponentAt);
    std::size_t exponentEnd = SkipDigits(clean, exponentAt);
    if (exponentEnd > exponentAt) end = exponentEnd;
  }

  std::string_view number = std::string_view(clean).substr(start, end - start);
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range || !std::isfinite(value))
    value = DecimalOrder(number) > 0 ? std::numeric_limits<double>::max() : 0.0;
  return negative && value != 0 ? -value : value;  // never a negative zero
}

std::int32_t Longval(std::string_view text) {
  if (std::int64_t whole; PlainWholeNumber(text, whole))
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  double value = RealVal(text);
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace kit
