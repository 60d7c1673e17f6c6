// Random pictures and inputs through the picture validator: no crash, no hang, and
// results that agree with each other (a complete text is valid, a refused one is
// left as it was, typing keeps only what the validator admits).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/picture_validator.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Layout of an input: byte 0 bit 0 switches automatic filling on; then the picture
// up to the first newline, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool autoFill = (data[0] & 1) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t newline = rest.find('\n');
  std::string_view picture = rest.substr(0, newline);
  std::string text(newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1));

  TPXPictureValidator validator(picture, autoFill);
  std::string matched = text;
  TPicResult result = validator.Picture(matched, autoFill);
  if (validator.Status != vsOk) {
    Check(result == TPicResult::kSyntax);
    return 0;
  }
  if (result == TPicResult::kError || result == TPicResult::kEmpty) Check(matched == text);
  if (result == TPicResult::kComplete && !autoFill) Check(validator.IsValid(text));
  if (result != TPicResult::kError && !autoFill) Check(matched.size() == text.size());

  // Typing the text one character at a time, as an input line does: each step is
  // kept only when the validator admits the whole new text.
  std::string typed;
  for (char ch : text) {
    std::string next = typed + ch;
    if (validator.IsValidInput(next, false)) typed = next;
    if (typed.size() > 255) break;
  }
  std::string again = typed;
  Check(typed.empty() || validator.IsValidInput(again, true));
  return 0;
}
