/*
 * Checks how a PC attribute byte, background in the high four bits and text colour in the low
 * four, becomes a curses style at three colour depths. CursesColor renumbers a single colour, and
 * StyleOf builds on that numbering to choose colours, pair and text flags. The 16-colour mapping
 * must lose nothing, while the other two are approximations pinned down by chosen examples.
 */
#include "framework/terminal/color_map.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ColorMap, CursesCountsRedAndBlueTheOtherWayRound) {
  // Bits 0 and 2 trade places while bits 1 and 3 stay: 3 (binary 0011) becomes 6 (0110), and 12
  // (1100) becomes 9 (1001).
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColor(pc), expected[pc]) << pc;
}

TEST(ColorMap, SixteenColoursAreExactWithOnePairEach) {
  std::set<int> pairs;
  for (int attr = 0; attr < 256; ++attr) {
    CellStyle style = StyleOf(static_cast<std::uint8_t>(attr), ColorDepth::Colors16);
    EXPECT_EQ(style.Foreground, CursesColor(attr & 15));
    EXPECT_EQ(style.Background, CursesColor(attr >> 4));
    EXPECT_FALSE(style.Bold || style.Reverse);
    EXPECT_LT(style.Pair, PairsUsed(ColorDepth::Colors16));
    pairs.insert(style.Pair);
  }
  // As many pairs as attributes means that no two attributes share one.
  EXPECT_EQ(pairs.size(), 256u);
  EXPECT_EQ(StyleOf(0x07, ColorDepth::Colors16).Pair, 0);  // pair 0 is light grey on black
}

TEST(ColorMap, EightColoursApproximateBrightColours) {
  struct Case {
    std::uint8_t Attr;
    CellStyle Style;
  };
  // The pair is background times 8 plus text colour, each cut to three bits, with the low three
  // bits flipped so that 0x07 lands on pair 0. For 0x1E that is 14, flipped to 9. In 0x91 both
  // colours reduce to 1, and bold is what still tells the text from its background.
  const Case cases[] = {
      {0x07, {0, 7, 0, false, false}},
      {0x1E, {(1 * 8 + 6) ^ 7, CursesColor(6), CursesColor(1), true, false}},  // yellow = bold brown
      {0x8F, {(0 * 8 + 7) ^ 7, CursesColor(7), CursesColor(0), true, false}},  // bright background dropped
      {0x91,
       {(1 * 8 + 1) ^ 7, CursesColor(1), CursesColor(1), true, false}},  // blue on light blue stays visible
      {0x70, {(7 * 8 + 0) ^ 7, CursesColor(0), CursesColor(7), false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleOf(c.Attr, ColorDepth::Colors8), c.Style) << int(c.Attr);
  for (int attr = 0; attr < 256; ++attr) {
    EXPECT_LT(StyleOf(static_cast<std::uint8_t>(attr), ColorDepth::Colors8).Pair,
              PairsUsed(ColorDepth::Colors8));
  }
}

TEST(ColorMap, MonochromeIsReverseOnLightBackgroundsBoldForBrightTextAndDimForDarkText) {
  struct Case {
    std::uint8_t Attr;
    bool Reverse;
    bool Bold;
    bool Dim;
  };
  // Reverse depends on the text as well as the background: 0x20 and 0x2F share background 2, but
  // only the one with black text is reversed.
  const Case cases[] = {
      {0x07, false, false, false}, {0x0F, false, true, false}, {0x08, false, false, true},
      {0x70, true, false, false},  {0x7F, true, true, false},  {0x78, true, false, true},
      {0x1E, false, true, false},  {0x20, true, false, false}, {0x2F, false, true, false},
      {0x00, false, false, true},  {0x31, true, false, true},  {0xCF, true, true, false},
  };
  for (const Case& c : cases) {
    CellStyle style = StyleOf(c.Attr, ColorDepth::Monochrome);
    EXPECT_EQ(style.Reverse, c.Reverse) << int(c.Attr);
    EXPECT_EQ(style.Bold, c.Bold) << int(c.Attr);
    EXPECT_EQ(style.Dim, c.Dim) << int(c.Attr);
    EXPECT_EQ(style.Pair, 0);
  }
}

}  // namespace
