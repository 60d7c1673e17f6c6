/*
 * Checks the mapping between characters and key codes in both directions, including inputs that
 * have no counterpart and give 0.
 */
#include "framework/terminal/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(Keys, AltCodesOfLettersAndDigits) {
  EXPECT_EQ(GetAltCode('x'), kbAltX);
  EXPECT_EQ(GetAltCode('X'), kbAltX);
  EXPECT_EQ(GetAltCode('n'), kbAltN);
  EXPECT_EQ(GetAltCode('1'), kbAlt1);
  EXPECT_EQ(GetAltCode('9'), kbAlt9);
  EXPECT_EQ(GetAltCode('0'), kbAlt0);
  EXPECT_EQ(GetAltCode('-'), kbAltMinus);
  EXPECT_EQ(GetAltCode('!'), kbAlt1);  // shifted: the same key
  EXPECT_EQ(GetAltCode('\t'), 0);
  // Both cases of a letter share one Alt code and the way back gives the capital, so the round
  // trip holds for capitals only.
  for (char letter = 'A'; letter <= 'Z'; ++letter) EXPECT_EQ(GetAltChar(GetAltCode(letter)), letter);
  for (char digit = '0'; digit <= '9'; ++digit) EXPECT_EQ(GetAltChar(GetAltCode(digit)), digit);
  EXPECT_EQ(GetAltChar(kbF1), 0);
  EXPECT_EQ(GetAltChar(CharKeyCode('a')), 0);
}

TEST(Keys, PrintableCharactersAlwaysHaveAScanCode) {
  for (int ch = 0x20; ch < 0x100; ++ch) {
    if (ch == 0x7F) continue;
    EXPECT_NE(ScanCodeOf(static_cast<std::uint8_t>(ch)), 0) << ch;
    EXPECT_EQ(CharKeyCode(static_cast<std::uint8_t>(ch)) & 0xFF, ch);
  }
  // The character is in the low byte; the high byte is 0x1E for both cases, since they sit on one
  // key.
  EXPECT_EQ(CharKeyCode('a'), 0x1E61);
  EXPECT_EQ(CharKeyCode('A'), 0x1E41);
  EXPECT_EQ(CharKeyCode(' '), 0x3920);
  EXPECT_EQ(ScanCodeOf(0x01), 0);
}

}  // namespace
