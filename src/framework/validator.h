// Validators: the objects an input line asks whether a text may be typed and
// whether it may be kept. TValidator is the base; the filter, range and lookup
// validators are here, the picture validator in picture_validator.h. The program
// derives optional variants (an empty field accepted), so every operation is
// virtual and every field public.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/collection.h"

// Validator status (TValidator::Status).
inline constexpr std::uint16_t vsOk = 0;
inline constexpr std::uint16_t vsSyntax = 1;  // the validator itself is faulty (a bad picture)

// Validator options (TValidator::Options).
inline constexpr std::uint16_t voFill = 0x0001;      // the picture validator fills in literal characters
inline constexpr std::uint16_t voTransfer = 0x0002;  // Transfer moves the input line's data

// What TValidator::Transfer is asked to do.
enum class TVTransfer { kDataSize, kGetData, kSetData };

class TValidator {
 public:
  TValidator() = default;
  virtual ~TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;

  std::uint16_t Status = vsOk;
  std::uint16_t Options = 0;

  // Tells the user that a text was refused. The default says nothing.
  virtual void Error();
  // Whether `text`, the whole text after an edit, may stand while typing (it may
  // still be incomplete). May change `text` (case, filled-in literals) unless
  // `suppressFill`. The default accepts everything.
  virtual bool IsValidInput(std::string& text, bool suppressFill);
  // Whether `text` is acceptable as a finished value. The default accepts it.
  virtual bool IsValid(const std::string& text);
  // With voTransfer, moves the input line's data in a form of its own: kDataSize
  // answers its size; kGetData writes `text` into `record`; kSetData reads `text`
  // from `record`; each returns the size. The default returns 0 (the input line
  // moves its text itself).
  virtual std::size_t Transfer(std::string& text, void* record, TVTransfer mode);
  // IsValid, and Error when it refuses.
  bool Valid(const std::string& text);
};

// Admits only the characters of ValidChars.
class TFilterValidator : public TValidator {
 public:
  // Admits the characters listed in `validChars`.
  explicit TFilterValidator(std::string_view validChars);

  // The admitted characters, indexed by their code.
  std::bitset<256> ValidChars;

  // "Invalid character in input" (error box, OK button).
  void Error() override;
  // Whether every character of `text` is admitted.
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const std::string& text) override;

 protected:
  bool AllAdmitted(std::string_view text) const;
};

// A whole number between Min and Max. The filter admits an optional sign and
// digits only, so an empty text or one with blanks is refused.
class TRangeValidator : public TFilterValidator {
 public:
  // A validator for min..max (inclusive). Without negative numbers in the range
  // the minus sign cannot be typed.
  TRangeValidator(std::int32_t min, std::int32_t max);

  std::int32_t Min;
  std::int32_t Max;

  // "Value not in the range <Min> to <Max>" (error box, OK button).
  void Error() override;
  // Whether `text` is, in full, an optional sign followed by digits, with a value
  // from Min to Max.
  bool IsValid(const std::string& text) override;
};

// Accepts the texts that Lookup finds.
class TLookupValidator : public TValidator {
 public:
  // "Input not in valid-list" (error box, OK button).
  void Error() override;
  // Lookup of the text.
  bool IsValid(const std::string& text) override;
  // Whether `text` is one of the valid texts. The default finds every text.
  virtual bool Lookup(const std::string& text);
};

// Accepts the texts of a string collection.
class TStringLookupValidator : public TLookupValidator {
 public:
  // Accepts the texts of `strings`, which the validator owns.
  explicit TStringLookupValidator(std::unique_ptr<TStringCollection> strings);

  // Whether `text` is in Strings, compared as the collection compares.
  bool Lookup(const std::string& text) override;
  // Replaces the valid texts, freeing the previous collection.
  void NewStringList(std::unique_ptr<TStringCollection> strings);

  std::unique_ptr<TStringCollection> Strings;
};
