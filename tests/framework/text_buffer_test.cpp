/*
 * Tests an editable text of limited capacity, addressed by byte positions from 0, and the
 * questions an editor asks of it: lines, columns, characters, words and searches. A CR LF pair is
 * one line break, as is a CR or an LF alone, which makes edits next to a pair the delicate case.
 * Expected results are literals or come from a std::string edited in step with the buffer. For the
 * random edits two plain functions recount the lines from scratch, so a stale remembered position
 * shows up as a difference.
 */
#include "framework/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Line breaks of a text counted the plain way: a CR, an LF not preceded by a CR.
int ReferenceLineOf(const std::string& text, int pos) {
  if (pos > 0 && pos < static_cast<int>(text.size()) && text[pos] == '\n' && text[pos - 1] == '\r') --pos;
  int line = 0;
  for (int i = 0; i < pos; ++i) {
    if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
  }
  return line;
}

std::vector<int> ReferenceLineStarts(const std::string& text) {
  std::vector<int> starts{0};
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    // A paired CR adds nothing, because the next line starts after its LF: "a\r\nb" gives 0 and 3.
    // A break at the very end adds a start equal to the text's size, for the empty last line.
    bool pairedCr = text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n';
    if (text[i] == '\n' || (text[i] == '\r' && !pairedCr)) starts.push_back(i + 1);
  }
  return starts;
}

TTextBuffer Filled(std::string_view text, int capacity = 1000) {
  TTextBuffer buffer(capacity);
  // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns void.
  EXPECT_TRUE(buffer.Assign(text));
  return buffer;
}

}  // namespace

TEST(TextBuffer, EditSequencesGiveTheExpectedText) {
  // Replaces the bytes from From up to, but not including, To. Equal ends make an insertion, and
  // an empty Text makes a deletion.
  struct Edit {
    int From;
    int To;
    const char* Text;
  };
  struct Case {
    const char* Name;
    std::vector<Edit> Edits;
    const char* Expected;
  };
  // Positions refer to the text as the edits before left it. "jumping around" goes from 0123456789
  // to 0123456789x, 0y123456789x, 0y123789x and 0y123z789x.
  const std::vector<Case> cases = {
      {"typing at the end", {{0, 0, "a"}, {1, 1, "b"}, {2, 2, "c"}}, "abc"},
      {"typing at the front", {{0, 0, "c"}, {0, 0, "b"}, {0, 0, "a"}}, "abc"},
      {"insert in the middle", {{0, 0, "hello world"}, {5, 5, ","}}, "hello, world"},
      {"delete forward and back", {{0, 0, "abcdef"}, {2, 4, ""}, {0, 1, ""}}, "bef"},
      {"replace a word", {{0, 0, "one two three"}, {4, 7, "2"}}, "one 2 three"},
      {"jumping around",
       {{0, 0, "0123456789"}, {10, 10, "x"}, {1, 1, "y"}, {5, 8, ""}, {5, 5, "z"}},
       "0y123z789x"},
      {"replace everything", {{0, 0, "old"}, {0, 3, "new text"}}, "new text"},
      {"delete everything", {{0, 0, "line\r\nline"}, {0, 10, ""}}, ""},
  };
  for (const Case& test : cases) {
    TTextBuffer buffer(100);
    for (const Edit& edit : test.Edits)
      ASSERT_TRUE(buffer.Replace(edit.From, edit.To, edit.Text)) << test.Name;
    EXPECT_EQ(buffer.Text(), test.Expected) << test.Name;
    EXPECT_EQ(buffer.Length(), static_cast<int>(std::string(test.Expected).size())) << test.Name;
  }
}

TEST(TextBuffer, RefusesAnEditBeyondItsCapacityAndKeepsItsText) {
  TTextBuffer buffer(5);
  ASSERT_TRUE(buffer.Insert(0, "abcd"));
  // 4 + 2 bytes exceed the 5 allowed, and the edit is refused as a whole: not even the x goes in.
  EXPECT_FALSE(buffer.Insert(2, "xy"));
  EXPECT_EQ(buffer.Text(), "abcd");
  EXPECT_TRUE(buffer.Insert(4, "e"));
  EXPECT_FALSE(buffer.Insert(0, "f"));
  // A replacement that does not grow the text fits.
  EXPECT_TRUE(buffer.Replace(0, 2, "XY"));
  EXPECT_EQ(buffer.Text(), "XYcde");
  EXPECT_FALSE(TTextBuffer(0).Insert(0, "a"));
}

TEST(TextBuffer, GrowsPastItsFirstAllocationUpToALargeCapacity) {
  TTextBuffer buffer(1 << 20);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::string piece = std::to_string(i) + "\r\n";
    // Every third piece goes to the front and the others to the end, so the place of editing keeps
    // jumping across the whole text as it grows.
    int at = i % 3 == 0 ? 0 : buffer.Length();
    ASSERT_TRUE(buffer.Insert(at, piece));
    expected.insert(static_cast<std::size_t>(at), piece);
  }
  EXPECT_EQ(buffer.Text(), expected);
  // 5000 breaks make 5001 lines, because the empty line after the last break counts.
  EXPECT_EQ(buffer.LineCount(), 5001);
}

TEST(TextBuffer, EachKindOfLineBreakIsOneBreak) {
  struct Case {
    const char* Text;
    std::vector<int> Starts;
  };
  // Starts holds the position of each line's first byte. In the fourth text the lone CR at 3 ends
  // an empty line, and the CR at 8 leaves an empty last line at 9, the text's length.
  const std::vector<Case> cases = {
      {"a\r\nb\r\nc", {0, 3, 6}},  // CR LF
      {"a\nb\nc", {0, 2, 4}},      // LF
      {"a\rb\rc", {0, 2, 4}},      // CR
      {"a\r\n\rb\n\nc\r", {0, 3, 4, 6, 7, 9}},
      {"\n\r", {0, 1, 2}},  // LF then CR is two breaks
      {"", {0}},
  };
  for (const Case& test : cases) {
    TTextBuffer buffer = Filled(test.Text);
    ASSERT_EQ(buffer.LineCount(), static_cast<int>(test.Starts.size())) << test.Text;
    for (int line = 0; line < buffer.LineCount(); ++line) {
      int start = test.Starts[static_cast<std::size_t>(line)];
      EXPECT_EQ(buffer.LinePos(line), start) << test.Text << " line " << line;
      EXPECT_EQ(buffer.LineOf(start), line) << test.Text << " line " << line;
      // Going to the end of a line and back must return to its start, also in an empty line, where
      // the two are one position.
      EXPECT_EQ(buffer.LineStart(buffer.LineEnd(start)), start) << test.Text << " line " << line;
    }
  }
}

TEST(TextBuffer, MovesOverACrLfPairAsOneCharacter) {
  // The positions are a 0, b 1, CR 2, LF 3, c 4, d 5, LF 6, e 7, CR 8, f 9, and the length is 10.
  TTextBuffer buffer = Filled("ab\r\ncd\ne\rf");
  EXPECT_EQ(buffer.NextChar(2), 4);
  EXPECT_EQ(buffer.PrevChar(4), 2);
  EXPECT_EQ(buffer.NextChar(6), 7);  // LF alone
  EXPECT_EQ(buffer.PrevChar(9), 8);  // after a lone CR
  EXPECT_EQ(buffer.NextChar(buffer.Length()), buffer.Length());
  EXPECT_EQ(buffer.PrevChar(0), 0);
  EXPECT_EQ(buffer.LineEnd(0), 2);
  EXPECT_EQ(buffer.NextLine(0), 4);
  EXPECT_EQ(buffer.NextLine(5), 7);
  EXPECT_EQ(buffer.PrevLine(7), 4);
  // From inside a line this goes to the start of the line before, not of its own: 5 lies in the
  // line that starts at 4.
  EXPECT_EQ(buffer.PrevLine(5), 0);
  EXPECT_EQ(buffer.NextLine(10), 10);
  // Between the CR and the LF is still the end of the first line.
  EXPECT_EQ(buffer.LineStart(3), 0);
  EXPECT_EQ(buffer.LineEnd(3), 2);
  EXPECT_EQ(buffer.LineOf(3), 0);
}

TEST(TextBuffer, EditsThatSplitOrJoinACrLfPairRecountTheLines) {
  TTextBuffer buffer = Filled("a\r\nb");
  ASSERT_EQ(buffer.LineCount(), 2);
  buffer.Insert(2, "x");  // "a\rx\nb": two breaks
  EXPECT_EQ(buffer.LineCount(), 3);
  EXPECT_EQ(buffer.LinePos(2), 4);
  buffer.Erase(2, 3);  // joined again
  EXPECT_EQ(buffer.LineCount(), 2);
  EXPECT_EQ(buffer.LinePos(1), 3);
  // Without its CR the LF is still a break, and the CR inserted next joins it as a pair again, so
  // the count stays at 2 both times.
  buffer.Erase(1, 2);  // "a\nb"
  EXPECT_EQ(buffer.LineCount(), 2);
  buffer.Insert(1, "\r");
  EXPECT_EQ(buffer.LineCount(), 2);
}

// The line numbers must stay right through any mix of edits and lookups, which the
// remembered position makes fast: compare with a plain count after each step.
TEST(TextBuffer, LineNumbersStayRightThroughRandomEdits) {
  // The fixed seed makes a failure come back at the same step.
  std::mt19937 random(1234);
  // Four of these eight characters are CR or LF, so the edits often split or join a pair.
  const std::string alphabet = "ab \r\n\r\n\t";
  TTextBuffer buffer(4000);
  std::string reference;
  int lastAsked = 0;
  for (int step = 0; step < 3000; ++step) {
    int length = static_cast<int>(reference.size());
    // Half the edits land at or just before the position asked about last, where the
    // buffer keeps its remembered line number.
    int from = random() % 2 == 0 ? std::clamp(lastAsked - static_cast<int>(random() % 4), 0, length)
                                 : static_cast<int>(random() % static_cast<unsigned>(length + 1));
    int to = std::min(length, from + static_cast<int>(random() % 4));
    if (random() % 3 == 0) to = from;
    std::string text;
    for (unsigned n = random() % 4; n > 0; --n) text += alphabet[random() % alphabet.size()];
    // The buffer would refuse an edit that takes the text past its capacity, and the assertion
    // below expects success, so such steps are left out.
    if (reference.size() - static_cast<std::size_t>(to - from) + text.size() > 4000) continue;
    ASSERT_TRUE(buffer.Replace(from, to, text));
    reference.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), text);
    std::vector<int> starts = ReferenceLineStarts(reference);
    ASSERT_EQ(buffer.LineCount(), static_cast<int>(starts.size())) << "step " << step;
    for (int probe = 0; probe < 3; ++probe) {
      // The + 1 lets the end of the text be asked about too, and keeps the modulus above zero when
      // the text is empty.
      int pos = static_cast<int>(random() % (reference.size() + 1));
      ASSERT_EQ(buffer.LineOf(pos), ReferenceLineOf(reference, pos)) << "step " << step << " pos " << pos;
      int line = static_cast<int>(random() % starts.size());
      ASSERT_EQ(buffer.LinePos(line), starts[static_cast<std::size_t>(line)]) << "step " << step;
      lastAsked = probe % 2 == 0 ? pos : starts[static_cast<std::size_t>(line)];
    }
  }
  EXPECT_EQ(buffer.Text(), reference);
}

TEST(TextBuffer, ColumnsExpandTabsToEveryEighthColumn) {
  // The tab at 2 covers columns 2 to 7, so c stands in column 8 and the line ends at 9. The second
  // line starts at position 6, and its two tabs cover columns 0 to 7 and 8 to 15.
  TTextBuffer buffer = Filled("ab\tc\r\n\t\tx");
  EXPECT_EQ(buffer.ColumnOf(2), 2);
  EXPECT_EQ(buffer.ColumnOf(3), 8);
  EXPECT_EQ(buffer.ColumnOf(4), 9);
  EXPECT_EQ(buffer.ColumnOf(8), 16);
  // Inside the tab's columns is the tab; past the end is the line end.
  EXPECT_EQ(buffer.PosAtColumn(0, 5), 2);
  EXPECT_EQ(buffer.PosAtColumn(0, 8), 3);
  EXPECT_EQ(buffer.PosAtColumn(0, 40), 4);
  EXPECT_EQ(buffer.PosAtColumn(6, 9), 7);
  // With the column where that character starts.
  int start = -1;
  EXPECT_EQ(buffer.PosAtColumn(0, 5, &start), 2);
  EXPECT_EQ(start, 2);
  // Past the end, `start` receives the column of the line end, 9, and not the 40 asked for.
  EXPECT_EQ(buffer.PosAtColumn(0, 40, &start), 4);
  EXPECT_EQ(start, 9);
  EXPECT_EQ(buffer.PosAtColumn(6, 3, &start), 6);
  EXPECT_EQ(start, 0);
}

TEST(TextBuffer, WordsAreLettersDigitsAndUnderscores) {
  //                          0123456789012345678901234
  TTextBuffer buffer = Filled("hop_1,  Caf\x82 (60 min)\r\nIPA");
  // Skips the rest of the current word and then all that is not part of a word: from 0 over
  // "hop_1", the comma and two spaces to 8. When no word follows, the result is the end of the
  // text, as 26 is below.
  EXPECT_EQ(buffer.NextWord(0), 8);
  EXPECT_EQ(buffer.NextWord(8), 14);  // "Café" is one word
  EXPECT_EQ(buffer.NextWord(14), 17);
  EXPECT_EQ(buffer.NextWord(17), 23);  // over the line break
  EXPECT_EQ(buffer.NextWord(23), 26);
  EXPECT_EQ(buffer.PrevWord(26), 23);
  EXPECT_EQ(buffer.PrevWord(23), 17);
  // From inside a word this stops at the word's own start; from a start, as in the next line, it
  // goes on to the word before.
  EXPECT_EQ(buffer.PrevWord(10), 8);
  EXPECT_EQ(buffer.PrevWord(8), 0);
  EXPECT_EQ(buffer.WordStart(10), 8);
  EXPECT_EQ(buffer.WordEnd(10), 12);
  // The comma at 5 is no word character, so the end does not move.
  EXPECT_EQ(buffer.WordEnd(5), 5);
}

TEST(TextBuffer, FindsWithAndWithoutCaseAndWholeWords) {
  TTextBuffer buffer = Filled("Cascade hops, cascade\r\nHOPPING hop \x80\x87");
  struct Case {
    const char* Text;
    int From;
    bool Case;
    bool Words;
    int Expected;
  };
  // A search starts at From and does not wrap round, so "hop" from 36 finds nothing. As a whole
  // word "hop" passes over "hops" at 8 and "HOPPING" at 23 and is found at 31. Bytes 0x80 and
  // 0x87, at 35 and 36, are the two cases of one letter: they match each other only when case is
  // ignored.
  const std::vector<Case> cases = {
      {"cascade", 0, false, false, 0},  {"cascade", 0, true, false, 14},
      {"cascade", 1, false, false, 14}, {"hop", 0, false, false, 8},
      {"hop", 9, false, false, 23},     {"hop", 0, false, true, 31},
      {"HOP", 0, true, false, 23},      {"hops,", 0, false, true, 8},
      {"e\r\nH", 0, false, false, 20},  {"\x87\x87", 0, false, false, 35},
      {"\x80\x80", 0, true, false, -1}, {"", 0, false, false, -1},
      {"hop", 36, false, false, -1},    {"much too long a text to match", 0, false, false, -1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(buffer.Find(test.Text, test.From, test.Case, test.Words), test.Expected)
        << test.Text << " from " << test.From;
  }
}
