/*
 * Rounding is done on decimal characters, not in binary: the shortest text of the absolute value
 * is reduced to a digit string, cut and rounded there, and the point and sign are put back last.
 */
#include "text/decimal_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

std::string FormatDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return "*";
  if (decimals < 0) decimals = 0;

  // The shortest round-trip text in scientific form: "d.ddde±x".
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t exponentAt = text.find('e');
  int exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());
  std::string digits;
  for (char c : text.substr(0, exponentAt))
    if (c != '.') digits += c;

  // value = 0.digits × 10^(exponent+1); keep the digits up to the wanted decimal.
  int integerDigits = exponent + 1;
  // With 1.0505 and 3 decimals the digits are 10505 and keep is 4; the fifth digit, 5, rounds 1050
  // up to 1051, giving 1.051.
  int keep = integerDigits + decimals;
  // The first digit lies beyond the rounding place, so the value is under half a unit: 0.00006 to
  // 3 decimals.
  if (keep < 0) {
    digits.clear();
  } else {
    bool roundUp = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep), '0');
    if (roundUp) {
      int i = keep - 1;
      for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
        digits[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        // The carry ran off the front: 9.96 to 1 decimal goes from 99 to 00 to 100, shown as 10.0.
        digits.insert(digits.begin(), '1');
      }
    }
  }

  // The kept digits are the value times 10^decimals as a whole number.
  if (digits.size() < static_cast<std::size_t>(decimals) + 1)
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  std::size_t pointAt = digits.size() - static_cast<std::size_t>(decimals);
  std::size_t firstSignificant = digits.find_first_not_of('0');
  std::size_t integerStart = firstSignificant < pointAt - 1 ? firstSignificant : pointAt - 1;
  std::string integerPart = digits.substr(integerStart, pointAt - integerStart);
  std::string fractionPart = digits.substr(pointAt);

  // Tested after rounding, so -0.04 to 1 decimal gives 0.0.
  bool isZero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !isZero) ? "-" : "";
  out += integerPart;
  if (decimals > 0) out += "." + fractionPart;
  return out;
}
