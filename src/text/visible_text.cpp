/*
 * The text is walked one character at a time: a valid UTF-8 sequence is copied or escaped as a
 * whole, and a byte that starts none is handled alone, so the scan resumes at the very next byte.
 */
#include "text/visible_text.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 character that starts at `text[at]`, or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate,
// a character beyond U+10FFFF, or one cut short).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which is no continuation byte, so a character cut short fails
  // without reading outside the text.
  auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<std::uint8_t>(text[at + i]) : 0;
  };
  auto continuation = [&](std::size_t i, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
    return byte(i) >= low && byte(i) <= high;
  };
  std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // The second byte's range is narrowed after E0 to refuse overlong forms and after ED to refuse
    // surrogates.
    std::uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
    std::uint8_t high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(1, low, high) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    std::uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
    std::uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<std::uint8_t>(text[at]);
    std::size_t length = Utf8Length(text, at);
    // C2 85 encodes U+0085 and becomes \xc2\x85, while C2 A9 stays; length 2 guarantees that the
    // second byte exists.
    bool control = byte < 0x20 || byte == 0x7F || (length == 0 && byte >= 0x80 && byte <= 0x9F) ||
                   (length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[at + 1]) <= 0x9F);
    std::size_t used = length == 0 ? 1 : length;
    for (std::size_t i = 0; i < used; ++i) {
      if (control) {
        AppendEscaped(out, static_cast<std::uint8_t>(text[at + i]));
      } else {
        out += text[at + i];
      }
    }
    at += used;
  }
  return out;
}
