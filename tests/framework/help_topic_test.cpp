/*
 * Checks how a help topic is laid out as lines for a given width, and where its cross-references
 * end up in them. The tests build topics in memory, call LayoutHelpTopic and compare the line
 * texts, then the link pieces and targets. Every expected layout begins with the title and an
 * empty line, so the body starts at line index 2.
 */
#include "framework/help_topic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drops the link pieces, so wrapping can be compared by itself.
std::vector<std::string> Texts(const HelpLayout& layout) {
  std::vector<std::string> texts;
  for (const HelpLine& line : layout.Lines) texts.push_back(line.Text);
  return texts;
}

// Builds a topic of one paragraph; each reference's start counts from the beginning of the text.
HelpTopic Paragraph(std::string text, std::vector<HelpCrossRef> refs = {}) {
  return {"Title", {{HelpBlockKind::kParagraph, std::move(text), std::move(refs)}}};
}

TEST(HelpLayout, ParagraphsWrapAtBlanksAndLinesStayAsWritten) {
  struct Case {
    std::string Name;
    HelpTopic Topic;
    int Width;
    std::vector<std::string> Lines;
  };
  // At width 15, "The quick brown" fits exactly and "fox" starts the next line. At width 4 the ten
  // letters are cut into "abcd", "efgh" and "ij", and the last piece still shares its line with
  // "k". The title is neither wrapped nor cut: "Title" stays whole at widths 4 and 0.
  const Case cases[] = {
      {"greedy filling",
       Paragraph("The quick brown fox jumps over the lazy dog"),
       15,
       {"Title", "", "The quick brown", "fox jumps over", "the lazy dog"}},
      {"runs of blanks are kept inside a line and dropped at a break",
       Paragraph("a  b   " + std::string(6, 'c')),
       6,
       {"Title", "", "a  b", "cccccc"}},
      {"a word longer than the line is cut",
       Paragraph("abcdefghij k"),
       4,
       {"Title", "", "abcd", "efgh", "ij k"}},
      {"a cross-reference is not broken at its blank",
       Paragraph("See the Change Dir command", {{8, 10, 60}}),
       12,
       {"Title", "", "See the", "Change Dir", "command"}},
      {"lines kept as written are not wrapped",
       {"T",
        {{HelpBlockKind::kLine, "  F1    Help on the current item", {}},
         {HelpBlockKind::kLine, "", {}},
         {HelpBlockKind::kParagraph, "one two", {}}}},
       10,
       {"T", "", "  F1    Help on the current item", "", "one two"}},
      {"an empty paragraph is one empty line", Paragraph(""), 10, {"Title", "", ""}},
      {"a width below one counts as one", Paragraph("ab c"), 0, {"Title", "", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(LayoutHelpTopic(c.Topic, c.Width)), c.Lines) << c.Name;
  }
}

// A piece is {column, length, reference index}, the index pointing into RefTargets. "Get Recipe"
// starts at 23 in the paragraph, whose second line begins at character 20, so its column is 3.
// Numbering runs on across blocks, which gives " Calendar" index 2.
TEST(HelpLayout, CrossReferencesAreNumberedInReadingOrderWithTheirPieces) {
  HelpTopic topic{
      "Links",
      {{HelpBlockKind::kParagraph, "Open with File Open or Get Recipe now", {{10, 9, 15}, {23, 10, 8}}},
       {HelpBlockKind::kLine, " Calendar", {{1, 8, 3}}}}};
  HelpLayout layout = LayoutHelpTopic(topic, 20);
  ASSERT_EQ(Texts(layout),
            (std::vector<std::string>{"Links", "", "Open with File Open", "or Get Recipe now", " Calendar"}));
  EXPECT_EQ(layout.RefTargets, (std::vector<std::uint16_t>{15, 8, 3}));
  EXPECT_EQ(layout.Lines[2].Pieces, (std::vector<HelpLinePiece>{{10, 9, 0}}));
  EXPECT_EQ(layout.Lines[3].Pieces, (std::vector<HelpLinePiece>{{3, 10, 1}}));
  EXPECT_EQ(layout.Lines[4].Pieces, (std::vector<HelpLinePiece>{{1, 8, 2}}));
  // The width is that of the longest line, "Open with File Open", not the 20 asked for.
  EXPECT_EQ(layout.Width, 19);
  int line = -1;
  // Returns the piece and sets the line it is on. With three references the last index is 2, so
  // asking for 3 gives null.
  const HelpLinePiece* piece = layout.FirstPiece(1, line);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(layout.FirstPiece(3, line), nullptr);
}

TEST(HelpLayout, AReferenceLongerThanALineGetsAPieceOnEachLine) {
  HelpLayout layout = LayoutHelpTopic(Paragraph("go somewhere-far now", {{3, 13, 7}}), 8);
  ASSERT_EQ(Texts(layout), (std::vector<std::string>{"Title", "", "go", "somewher", "e-far", "now"}));
  EXPECT_EQ(layout.Lines[3].Pieces, (std::vector<HelpLinePiece>{{0, 8, 0}}));
  EXPECT_EQ(layout.Lines[4].Pieces, (std::vector<HelpLinePiece>{{0, 5, 0}}));
  EXPECT_TRUE(layout.Lines[2].Pieces.empty());
}

}  // namespace
