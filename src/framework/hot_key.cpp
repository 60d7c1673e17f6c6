/*
 * Finds the character after the first tilde of a control text and matches key presses against it,
 * so "~S~ave" answers to Alt-S and, where allowed, plain s.
 */
#include "framework/hot_key.h"

#include <cctype>

#include "framework/terminal/keys.h"

char HotKey(std::string_view text) {
  std::size_t mark = text.find('~');
  if (mark == std::string_view::npos || mark + 1 >= text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[mark + 1])));
}

bool IsHotKey(const TEvent& event, std::string_view text, bool plainCounts) {
  if (event.What != evKeyDown) return false;
  char key = HotKey(text);
  if (key == 0) return false;
  std::uint16_t altCode = GetAltCode(key);
  if (altCode != 0 && event.KeyCode == altCode) return true;
  // Both sides are upper case here, since HotKey already converted its result.
  return plainCounts && event.ScanCode() != 0 &&
         std::toupper(event.CharCode()) == static_cast<unsigned char>(key);
}
