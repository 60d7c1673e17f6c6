#include "db/kit/memo_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

kit::MemoLines SplitInPieces(const std::string& bytes, std::size_t cut1, std::size_t cut2) {
  kit::MemoLineSplitter splitter;
  splitter.Feed(std::string_view(bytes).substr(0, cut1));
  splitter.Feed(std::string_view(bytes).substr(cut1, cut2 - cut1));
  splitter.Feed(std::string_view(bytes).substr(cut2));
  return splitter.Finish();
}

}  // namespace

// Every line end, soft return and skipped LF reads the same wherever the pieces (blocks,
// reads) happen to be cut.
TEST(MemoLineSplitter, PiecesCutAnywhereGiveTheSameLines) {
  const std::vector<std::string> texts = {
      "Pale\r\nAle\r\n", "a\x8D\nb\x8D", "a\x8D\x8D\nb\r\rc\n",
      "\r\n\r\n",        "x\r",          std::string(300, 'w') + "\r\nz",
  };
  for (const std::string& text : texts) {
    kit::MemoLines whole = SplitInPieces(text, text.size(), text.size());
    for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1) {
      for (std::size_t cut2 = cut1; cut2 <= text.size(); cut2 += 1 + cut2 / 8) {
        kit::MemoLines pieces = SplitInPieces(text, cut1, cut2);
        EXPECT_EQ(pieces.Lines, whole.Lines) << text << " cut at " << cut1 << "," << cut2;
        EXPECT_EQ(pieces.CutLine, whole.CutLine);
      }
    }
  }
  EXPECT_EQ(SplitInPieces("a\x8D\nb\x8D", 2, 3).Lines, (std::vector<std::string>{"a", "b\x8D"}));
}

TEST(MemoLineSplitter, FinishStartsAfresh) {
  kit::MemoLineSplitter splitter;
  splitter.Feed(std::string(260, 'a') + "\r");
  kit::MemoLines first = splitter.Finish();
  EXPECT_TRUE(first.CutLine);
  splitter.Feed("\nb");  // the LF after the first text's CR belongs to no one now
  kit::MemoLines second = splitter.Finish();
  EXPECT_EQ(second.Lines, (std::vector<std::string>{"", "b"}));
  EXPECT_FALSE(second.CutLine);
}
