/*
 * Keeps a path in a fixed buffer and views it in place.
 */
#include "framework/path_text.h"

#include <cstring>

std::string_view PathText::View() const {
  return std::string_view(Chars, strnlen(Chars, sizeof Chars));
}

bool PathText::Assign(std::string_view path) {
  if (path.size() > kCapacity || path.find('\0') != std::string_view::npos) return false;
  // Zeroing everything first leaves a terminator after the copied bytes.
  std::memset(Chars, 0, sizeof Chars);
  std::memcpy(Chars, path.data(), path.size());
  return true;
}
