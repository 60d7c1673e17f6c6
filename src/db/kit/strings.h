// The kit's text helpers: trimming, case, repetition, right-aligned numbers and a
// byte comparison of memory areas. Texts are bytes of code page 437 in std::string;
// none of these functions interprets a byte above 127.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// The longest text the kit builds by repetition or padding.
inline constexpr int kMaxTextLength = 255;

// `text` without its trailing blanks (other characters, NULs included, stay). Unlike
// the program's own Trim (app/text_utils.h), which drops trailing NULs too, this
// one keeps every byte of a field's text but its blank padding.
std::string Trim(std::string_view text);

// `text` without its leading blanks.
std::string Ltrim(std::string_view text);

// `text` with the ASCII letters a-z made upper case; every other byte, including the
// accented letters of code page 437, is kept as it is.
std::string Upper(std::string_view text);

// `c` in upper case when it is an ASCII letter a-z, else `c` unchanged.
char Upcase(char c);

// `count` copies of `c`: empty for a count of 0 or less, at most kMaxTextLength.
std::string Replicate(char c, int count);

// `count` blanks, with the limits of Replicate.
std::string Space(int count);

// The decimal text of `value` (with a minus sign when negative), preceded by blanks
// to at least `width` characters; a longer text is not cut. Padding stops at
// kMaxTextLength characters.
std::string SInteger(std::int64_t value, int width);

// `value` with exactly `decimals` digits after the point, rounded by FormatDecimal,
// right-aligned like SInteger. A value that is not finite gives "*" padded alike.
std::string SReal(double value, int width, int decimals);

// True when the first `size` bytes at `a` and `b` differ; false for a size of 0.
bool Different(const void* a, const void* b, std::size_t size);

}  // namespace kit
