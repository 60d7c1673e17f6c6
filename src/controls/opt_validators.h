// The optional validators: range, picture and real-range validators that also
// accept an empty field, for the numeric and date fields of the program's dialogs
// (where "0" and blank are different values). A field loaded flush right (" 12.5")
// can be kept and edited as it stands: leading blanks are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/picture_validator.h"
#include "framework/validator.h"

// Whether `text` holds nothing but blanks: the empty value of an optional field.
bool IsBlankText(std::string_view text);

// Whether `text` is the empty entry of `picture`: blanks only, or, for a picture of
// plain places and literals ("##/##/####"), its literals alone with blanks in the
// places, trailing blanks not counted ("  /  /    ", "  /  /").
bool IsEmptyPictureEntry(std::string_view picture, std::string_view text);

// A whole number from Min to Max, or nothing.
class TOptRangeValidator : public TRangeValidator {
 public:
  using TRangeValidator::TRangeValidator;

  // While typing: the text after its leading blanks may only hold a sign and
  // digits.
  bool IsValidInput(std::string& text, bool suppressFill) override;
  // Blank text is valid; otherwise the text after its leading blanks must be, in
  // full, a number within the range (refused with the range validator's message).
  bool IsValid(const std::string& text) override;
};

// A text matching the picture, or nothing.
class TOptPXPictureValidator : public TPXPictureValidator {
 public:
  using TPXPictureValidator::TPXPictureValidator;

  // The empty entry of the picture (IsEmptyPictureEntry) is valid; any other text
  // must match the whole picture as it stands.
  bool IsValid(const std::string& text) override;
};

// A decimal number from Min to Max (both inclusive), or nothing. Only '.' and the
// digits can be typed (no sign, no blank).
class TOptRealRangeValidator : public TFilterValidator {
 public:
  // A validator for aMin..aMax whose message shows the bounds `aWidth` characters
  // wide with `aDec` decimals.
  TOptRealRangeValidator(std::uint8_t aWidth, std::uint8_t aDec, double aMin, double aMax);

  std::uint8_t Width;
  std::uint8_t Decimal;
  double Min;
  double Max;

  // "Value is not in the range <Min> to <Max>." (error box, OK button), each bound
  // right-aligned in Width with Decimal decimals, the whole cut to 80 characters.
  void Error() override;
  // While typing: the text after its leading blanks may only hold '.' and digits.
  bool IsValidInput(std::string& text, bool suppressFill) override;
  // Blank text is valid; otherwise the text after its leading blanks must be, in
  // full, digits with at most one '.' and at least one digit (".5" and "5." are
  // numbers, "." is not), with a value within the range.
  bool IsValid(const std::string& text) override;

  // The message Error shows.
  std::string ErrorText() const;
};
