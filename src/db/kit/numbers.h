// The kit's tolerant number readers. They turn what a person typed, or what a
// numeric field of a table holds (damaged ones included), into a number: any bytes
// give a result, never an exception and never a value that is not finite.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// The clean-up all three readers share: leading blanks are skipped and the text then
// ends at the first blank; thousands separators ',' are dropped wherever they stand,
// and so are '$' signs (how many, each reader says). The cleaned text may start with
// one '+' (ignored) or one '-' (negative); the number ends at the first character
// that cannot continue it. No digits give 0, so empty texts, "****" and other
// non-numbers read as 0.

// The 16-bit value of `text`: one '$' dropped, digits only (a decimal point ends the
// number, so "12.7" is 12); values beyond -32768..32767 are clamped to those limits.
std::int16_t IntegerVal(std::string_view text);

// The real value of `text`: every '$' dropped; digits with an optional decimal point
// (".5" is 0.5, "5." is 5) and an optional exponent "e"/"E" with optional sign and at
// least one digit ("1.5E3" is 1500; in "2E" or "2E+" the number ends before the 'E').
// A value too large for a double gives the largest double of its sign; one too small
// gives 0.
double RealVal(std::string_view text);

// RealVal(text) clamped to -2147483648..2147483647 and truncated toward zero.
std::int32_t Longval(std::string_view text);

}  // namespace kit
