/*
 * Makes entries optional for range, picture and real-number validators: an entry that counts as
 * empty passes IsValid, and anything else goes to the usual check. The two range validators also
 * skip leading blanks, working on a copy so that the field's text keeps them. For pictures, empty
 * includes a text with only the literals left, which BlankForm derives from the picture.
 */
#include "controls/opt_validators.h"

#include <optional>

#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "framework/message_box.h"

namespace {

std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The picture with a blank in every place and its literals kept, for a picture of
// single places and literals only; none for pictures with repetitions, optional
// parts, groups or alternatives, whose empty form is not one text.
std::optional<std::string> BlankForm(std::string_view picture) {
  std::string form;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    switch (picture[i]) {
      case '#':
      case '?':
      case '&':
      case '!':
      case '@':
        form += ' ';
        break;
      // A semicolon makes the next character a literal, so ";#" adds "#" itself. At the end of the
      // picture it has nothing to quote, and there is no blank form.
      case ';':
        if (++i == picture.size()) return std::nullopt;
        form += picture[i];
        break;
      case '*':
      case '[':
      case ']':
      case '{':
      case '}':
      case ',':
        return std::nullopt;
      default:
        form += picture[i];
        break;
    }
  }
  return form;
}

// Digits with at most one decimal point and at least one digit.
bool IsPlainDecimal(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // "12.5", ".5" and "5." pass, while ".", "1.2.3", "-1" and an empty text do not.
  return digit;
}

}  // namespace

bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool IsEmptyPictureEntry(std::string_view picture, std::string_view text) {
  if (IsBlankText(text)) return true;
  std::optional<std::string> blank = BlankForm(picture);
  // For "##/##/####" the blank form is "  /  /    ". Trailing blanks are dropped on both sides, so
  // the shorter "  /  /" matches as well. A picture without a blank form leaves all-blank text as
  // the one empty entry.
  return blank && WithoutTrailingBlanks(text) == WithoutTrailingBlanks(*blank);
}

// --- TOptRangeValidator.

bool TOptRangeValidator::IsValidInput(std::string& text, bool suppressFill) {
  std::string rest(WithoutLeadingBlanks(text));
  // Whatever the base validator fills into its argument stays in the copy and does not reach the
  // field.
  return TRangeValidator::IsValidInput(rest, suppressFill);
}

bool TOptRangeValidator::IsValid(const std::string& text) {
  return IsBlankText(text) || TRangeValidator::IsValid(std::string(WithoutLeadingBlanks(text)));
}

// --- TOptPXPictureValidator.

bool TOptPXPictureValidator::IsValid(const std::string& text) {
  return IsEmptyPictureEntry(Pic, text) || TPXPictureValidator::IsValid(text);
}

// --- TOptRealRangeValidator.

TOptRealRangeValidator::TOptRealRangeValidator(std::uint8_t aWidth, std::uint8_t aDec, double aMin,
                                               double aMax)
    : TFilterValidator(".0123456789"), Width(aWidth), Decimal(aDec), Min(aMin), Max(aMax) {}

std::string TOptRealRangeValidator::ErrorText() const {
  std::string text = "Value is not in the range " + kit::SReal(Min, Width, Decimal) + " to " +
                     kit::SReal(Max, Width, Decimal) + ".";
  if (text.size() > 80) text.resize(80);
  return text;
}

void TOptRealRangeValidator::Error() {
  MessageBox(ErrorText(), mfError | mfOKButton);
}

bool TOptRealRangeValidator::IsValidInput(std::string& text, bool suppressFill) {
  std::string rest(WithoutLeadingBlanks(text));
  // The filter's characters include no blank, so leading ones must come off first; a blank further
  // on is still refused.
  return TFilterValidator::IsValidInput(rest, suppressFill);
}

bool TOptRealRangeValidator::IsValid(const std::string& text) {
  if (IsBlankText(text)) return true;
  std::string_view rest = WithoutLeadingBlanks(text);
  // The shape is checked first, so RealVal is given nothing but digits and at most one point.
  if (!IsPlainDecimal(rest)) return false;
  const double value = kit::RealVal(rest);
  // Both limits belong to the range: with 1 to 20, "20" passes and "20.01" fails.
  return Min <= value && value <= Max;
}
