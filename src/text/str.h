// Str<N>: the fixed-capacity text that record buffers, dialog transfer records and
// the views share. One length byte followed by N characters, every unused character
// zero, so two equal texts are equal byte for byte and a record of them can be
// compared with memcmp and copied as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
class Str {
  static_assert(N >= 1 && N <= 255, "a Str holds 1 to 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;

  Str() = default;
  // Keeps the first N characters of a longer text.
  Str(std::string_view text) { Assign(text); }    // NOLINT: texts convert freely
  Str(const char* text) { Assign(text); }         // NOLINT
  Str(const std::string& text) { Assign(text); }  // NOLINT

  // Replaces the content with the first N characters of `text`; the rest is zeroed.
  void Assign(std::string_view text) {
    std::size_t length = text.size() < N ? text.size() : N;
    std::memcpy(chars_, text.data(), length);
    std::memset(chars_ + length, 0, N - length);
    length_ = static_cast<std::uint8_t>(length);
  }
  Str& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  Str& operator=(const char* text) { return *this = std::string_view(text); }
  Str& operator=(const std::string& text) { return *this = std::string_view(text); }

  std::size_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  const char* Data() const { return chars_; }
  std::string_view View() const { return std::string_view(chars_, length_); }
  std::string ToString() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT

  // 0-based access to the characters of the text.
  char operator[](std::size_t index) const { return chars_[index]; }

  friend bool operator==(const Str& a, const Str& b) { return std::memcmp(&a, &b, sizeof(Str)) == 0; }
  friend bool operator==(const Str& a, std::string_view b) { return a.View() == b; }

 private:
  std::uint8_t length_ = 0;
  char chars_[N] = {};
};
