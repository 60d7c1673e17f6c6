// PathText: a file path as the file dialog and the editor's Save As exchange it, long
// enough for any path of this platform, so that no name the user chose is ever cut.
#pragma once

#include <cstddef>
#include <string_view>

// A path as the file system spells it (native bytes), zero-terminated.
struct PathText {
  static constexpr std::size_t kCapacity = 4095;

  // The path: the bytes before the first zero.
  std::string_view View() const;
  // Takes `path` and returns true; a path longer than kCapacity (or holding a zero
  // byte) leaves the text as it was and returns false.
  bool Assign(std::string_view path);

  char Chars[kCapacity + 1] = {};
};
