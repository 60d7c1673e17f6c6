/*
 * Checks what the row buffer's Move calls write, what they return and what they leave alone, by
 * turning its cells into plain strings of characters and attribute letters.
 */
#include "framework/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Chars(const TDrawBuffer& buffer, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>(buffer[i].Char);
  return text;
}

// n stands for 0x70, h for 0x74 and a dot for any other attribute.
std::string Attrs(const TDrawBuffer& buffer, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += buffer[i].Attr == 0x70 ? 'n' : buffer[i].Attr == 0x74 ? 'h' : '.';
  return text;
}

TEST(TDrawBuffer, MoveCStrDrawsMarkedLettersInTheHighAttribute) {
  TDrawBuffer buffer;
  // The low byte, 0x70, colours plain text and the high byte, 0x74, the marked letters. The tildes
  // take no cell, so the result is 6.
  EXPECT_EQ(buffer.MoveCStr(1, "E~x~it ~F~", 0x7470), 6);
  EXPECT_EQ(Chars(buffer, 8), " Exit F ");
  EXPECT_EQ(Attrs(buffer, 8), ".nhnnnh.");
  EXPECT_EQ(CStrLen("E~x~it ~F~"), 6);
}

TEST(TDrawBuffer, ZeroCharacterOrAttributeKeepsWhatIsThere) {
  TDrawBuffer buffer;
  buffer.MoveStr(0, "abcdef", 0x70);
  buffer.MoveChar(1, 0, 0x74, 2);  // recolour only
  buffer.MoveChar(4, '*', 0, 2);   // new characters, same colour
  EXPECT_EQ(Chars(buffer, 6), "abcd**");
  EXPECT_EQ(Attrs(buffer, 6), "nhhnnn");
}

TEST(TDrawBuffer, WritesOutsideTheRowAreDropped) {
  TDrawBuffer buffer;
  // Cells -2 and -1 are dropped, leaving "cd"; the result counts written cells.
  EXPECT_EQ(buffer.MoveStr(-2, "abcd", 0x70), 2);
  EXPECT_EQ(Chars(buffer, 3), "cd ");
  EXPECT_EQ(buffer.MoveStr(kMaxViewWidth - 1, "xyz", 0x70), 1);
  EXPECT_EQ(buffer[kMaxViewWidth - 1].Char, 'x');
  buffer.MoveChar(kMaxViewWidth - 2, '#', 0x70, 100);
  EXPECT_EQ(buffer[kMaxViewWidth - 2].Char, '#');
}

}  // namespace
