/*
 * Text helpers in which only the blank counts as padding and only a to z have an upper case.
 * Lengths asked for are clamped between 0 and kMaxTextLength, so a negative width adds nothing.
 * Padding never shortens a text.
 */
#include "db/kit/strings.h"

#include <algorithm>
#include <cstring>

#include "text/decimal_format.h"

namespace kit {

namespace {

// `text` preceded by blanks up to `width` characters (width capped at kMaxTextLength).
std::string PadLeft(std::string text, int width) {
  std::size_t wanted = static_cast<std::size_t>(std::clamp(width, 0, kMaxTextLength));
  // For width 5, "42" gets three blanks in front; for width 1 it comes back whole.
  if (text.size() < wanted) text.insert(0, wanted - text.size(), ' ');
  return text;
}

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string Ltrim(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  // An all-blank text is handled apart because substr would throw on npos.
  return std::string(start == std::string_view::npos ? std::string_view() : text.substr(start));
}

char Upcase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upcase(c);
  return out;
}

std::string Replicate(char c, int count) {
  return std::string(static_cast<std::size_t>(std::clamp(count, 0, kMaxTextLength)), c);
}

std::string Space(int count) {
  return Replicate(' ', count);
}

std::string SInteger(std::int64_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string SReal(double value, int width, int decimals) {
  return PadLeft(FormatDecimal(value, decimals), width);
}

bool Different(const void* a, const void* b, std::size_t size) {
  // The size is tested first, so memcmp is not called for an empty range, whose pointers may be
  // null.
  return size != 0 && std::memcmp(a, b, size) != 0;
}

}  // namespace kit
