// The small text utilities: trailing blanks off, blanks on, centring, cutting at
// the start, and the sortable date shared with the log index.
#include "app/text_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The s suffix keeps the NULs inside a literal, where a plain one would end at the first. Blanks
// and NULs may be mixed at the end: "Ale" followed by NUL, NUL, blank, NUL loses all four.
TEST(TextUtils, TrimRemovesTrailingBlanksAndNulsOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"Pale Ale  ", "Pale Ale"},
      {"  Stout", "  Stout"},
      {"a b ", "a b"},
      {"Ale\0\0 \0"s, "Ale"},
      {"\0x\0"s, "\0x"s},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextUtils, FillPadsToTheLengthAndLeavesLongerTexts) {
  EXPECT_EQ(Fill("abc", 5), "abc  ");
  EXPECT_EQ(Fill("abcdef", 5), "abcdef");
  EXPECT_EQ(Fill("", 3), "   ");
  EXPECT_EQ(Fill("abc", 3), "abc");
}

TEST(TextUtils, CentredPutsHalfTheRoomBeforeAndNothingAfter) {
  // 33 less 8 characters leaves 25 to spare, and half of that rounded down is 12.
  EXPECT_EQ(Centred("Pale Ale", 33), std::string(12, ' ') + "Pale Ale");
  EXPECT_EQ(Centred("Amber", 10), "  Amber");  // 5 to spare: 2 before
  // An empty text still gets its half of the room, 4 / 2 = 2 blanks.
  EXPECT_EQ(Centred("", 4), "  ");
  EXPECT_EQ(Centred("exactly", 7), "exactly");
  EXPECT_EQ(Centred("longer than", 5), "longer than");
}

TEST(TextUtils, CutAtStartKeepsTheEndBehindDots) {
  EXPECT_EQ(CutAtStart("/home/brewer/quaf/", 40), "/home/brewer/quaf/");
  // The dots count towards the length: three of them and the last seven characters make 10.
  EXPECT_EQ(CutAtStart("/home/brewer/quaf/", 10), "...r/quaf/");
  EXPECT_EQ(CutAtStart("/home/brewer/quaf/", 10).size(), 10u);
  EXPECT_EQ(CutAtStart("abcdef", 3), "...");
  // With room for fewer than three characters the dots themselves are cut.
  EXPECT_EQ(CutAtStart("abcdef", 2), "..");
  EXPECT_EQ(CutAtStart("abcdef", 0), "");
}

TEST(TextUtils, DateYYMMDDIsTheDatabaseLayersSortableDate) {
  EXPECT_EQ(DateYYMMDD("07/04/1993"), "19930704");
  // A blank date yields eight blanks, not an empty string, so the width stays that of a real date.
  EXPECT_EQ(DateYYMMDD("  /  /    "), "        ");
  EXPECT_EQ(DateYYMMDD(""), "        ");
}

}  // namespace
