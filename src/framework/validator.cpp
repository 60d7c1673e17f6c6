/*
 * Decides whether a text may be typed or kept, and shows a message box when a finished one is
 * refused. Valid is the entry that ties this together: it calls the virtual IsValid and, on
 * refusal, the virtual Error, so a derived class changes the outcome by overriding either. The
 * range validator runs the character filter before it reads the number, and the lookup validators
 * reduce IsValid to Lookup.
 */
#include "framework/validator.h"

#include <cstdio>

#include "framework/message_box.h"

// --- TValidator.

void TValidator::Error() {}

bool TValidator::IsValidInput(std::string&, bool) {
  return true;
}

bool TValidator::IsValid(const std::string&) {
  return true;
}

std::size_t TValidator::Transfer(std::string&, void*, TVTransfer) {
  return 0;
}

bool TValidator::Valid(const std::string& text) {
  if (IsValid(text)) return true;
  Error();
  return false;
}

// --- TFilterValidator.

TFilterValidator::TFilterValidator(std::string_view validChars) {
  // Without the cast, a negative char would turn into a huge index, and bitset::set throws on
  // that.
  for (char ch : validChars) ValidChars.set(static_cast<unsigned char>(ch));
}

void TFilterValidator::Error() {
  MessageBox("Invalid character in input", mfError | mfOKButton);
}

// An empty text passes, as there is no character to refuse.
bool TFilterValidator::AllAdmitted(std::string_view text) const {
  for (char ch : text) {
    if (!ValidChars.test(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

bool TFilterValidator::IsValidInput(std::string& text, bool) {
  return AllAdmitted(text);
}

bool TFilterValidator::IsValid(const std::string& text) {
  return AllAdmitted(text);
}

// --- TRangeValidator.

TRangeValidator::TRangeValidator(std::int32_t min, std::int32_t max)
    : TFilterValidator(min < 0 ? "+-0123456789" : "+0123456789"), Min(min), Max(max) {}

void TRangeValidator::Error() {
  // The longest message, with two 11-character bounds, takes 49 characters and the final null.
  char text[64];
  std::snprintf(text, sizeof text, "Value not in the range %ld to %ld", static_cast<long>(Min),
                static_cast<long>(Max));
  MessageBox(text, mfError | mfOKButton);
}

bool TRangeValidator::IsValid(const std::string& text) {
  if (!TFilterValidator::IsValid(text)) return false;
  std::size_t position = 0;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  // Refuses an empty text and a lone sign.
  if (position == text.size()) return false;
  // Digits only from here; a value beyond every 32-bit bound stops growing, so a
  // long row of digits is out of range instead of wrapping around.
  constexpr std::int64_t kBeyond = std::int64_t{1} << 40;
  std::int64_t value = 0;
  for (; position < text.size(); ++position) {
    // The filter admits a sign at any place, so "1-2" gets this far and is refused here.
    if (text[position] < '0' || text[position] > '9') return false;
    if (value < kBeyond) value = value * 10 + (text[position] - '0');
  }
  // Negating in 64 bits lets "-2147483648" reach the lowest 32-bit bound, whose digits alone would
  // not fit in 32 bits.
  if (negative) value = -value;
  return value >= Min && value <= Max;
}

// --- TLookupValidator.

void TLookupValidator::Error() {
  MessageBox("Input not in valid-list", mfError | mfOKButton);
}

bool TLookupValidator::IsValid(const std::string& text) {
  return Lookup(text);
}

bool TLookupValidator::Lookup(const std::string&) {
  return true;
}

// --- TStringLookupValidator.

TStringLookupValidator::TStringLookupValidator(std::unique_ptr<TStringCollection> strings)
    : Strings(std::move(strings)) {}

bool TStringLookupValidator::Lookup(const std::string& text) {
  int index = 0;
  // Without a collection every text is refused. Only whether the text was found matters, so the
  // index is dropped.
  return Strings != nullptr && Strings->Search(text, index);
}

void TStringLookupValidator::NewStringList(std::unique_ptr<TStringCollection> strings) {
  Strings = std::move(strings);
}
