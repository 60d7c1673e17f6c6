/*
 * Checks that MemoLineSplitter finds the same lines however its input is cut into pieces. Feed
 * takes the pieces in order, and Finish returns the lines with their flags and makes the splitter
 * ready for another text. Random texts are compared with ModelLines, which has the whole text at
 * hand and can simply look at the next byte. Short texts are cut at two places and compared with
 * the uncut reading.
 */
#include "db/kit/memo_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Needs cut1 <= cut2 <= the size. With both at the size, the whole text arrives in the first call
// and two empty pieces follow.
kit::MemoLines SplitInPieces(const std::string& bytes, std::size_t cut1, std::size_t cut2) {
  kit::MemoLineSplitter splitter;
  splitter.Feed(std::string_view(bytes).substr(0, cut1));
  splitter.Feed(std::string_view(bytes).substr(cut1, cut2 - cut1));
  splitter.Feed(std::string_view(bytes).substr(cut2));
  return splitter.Finish();
}

// The line model of memo_lines.h read a byte at a time, for comparing.
kit::MemoLines ModelLines(const std::string& bytes) {
  kit::MemoLines model;
  std::string line;
  bool open = false, cut = false;
  auto add = [&](char c) {
    open = true;
    // Once 1024 lines are kept, further characters count as dropped and not as cut, however long
    // their line is.
    if (model.Lines.size() >= static_cast<std::size_t>(kit::MaxLines)) {
      model.DroppedLines = true;
    } else if (line.size() < static_cast<std::size_t>(kit::kMaxMemoLineLength)) {
      line += c;
    } else {
      cut = true;
    }
  };
  auto end = [&] {
    if (model.Lines.size() < static_cast<std::size_t>(kit::MaxLines)) {
      model.Lines.push_back(line);
      model.CutLine = model.CutLine || cut;
    } else {
      model.DroppedLines = true;
    }
    line.clear();
    open = cut = false;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // In 0x8D 0x8D LF the first 0x8D is followed by another one and stays a letter; only the
    // second joins the LF as a line end.
    const bool lfNext = i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (c == '\r' || c == '\n') {
      end();
      if (c == '\r' && lfNext) ++i;
    } else if (c == '\x8D' && lfNext) {
      end();
      ++i;
    } else {
      add(c);
    }
  }
  // A last line without line end still counts, but a text that ends with one gets no extra empty
  // line.
  if (open) end();
  return model;
}

}  // namespace

// Random texts of long and short lines, many of them, and every kind of line end, fed in
// random pieces, read as the line model says.
TEST(MemoLineSplitter, RandomTextsInRandomPiecesFollowTheModel) {
  // The fixed seed gives the same texts in each run, so a failing round can be repeated.
  std::mt19937 random(5);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\x8D'};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::size_t size = random() % (round % 3 == 0 ? 20000 : 1500);
    // On average one byte in 2 to 301 is a line end, so some texts have lines past 253 characters
    // and others more than 1024 lines.
    const unsigned lineEndOdds = 2 + random() % 300;
    while (text.size() < size)
      text += random() % lineEndOdds == 0 ? alphabet[2 + random() % 3] : alphabet[random() % 2];
    kit::MemoLineSplitter splitter;
    for (std::size_t at = 0; at < text.size();) {
      // A piece has 0 to 599 bytes, so empty ones are fed as well.
      const std::size_t piece = std::min<std::size_t>(text.size() - at, random() % 600);
      splitter.Feed(std::string_view(text).substr(at, piece));
      at += piece;
    }
    const kit::MemoLines read = splitter.Finish();
    const kit::MemoLines model = ModelLines(text);
    ASSERT_EQ(read.Lines, model.Lines) << round;
    ASSERT_EQ(read.CutLine, model.CutLine) << round;
    ASSERT_EQ(read.DroppedLines, model.DroppedLines) << round;
  }
}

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
      // The step is 1 below position 8 and grows after that, which keeps the number of pairs small
      // for the text of 303 bytes.
      for (std::size_t cut2 = cut1; cut2 <= text.size(); cut2 += 1 + cut2 / 8) {
        kit::MemoLines pieces = SplitInPieces(text, cut1, cut2);
        EXPECT_EQ(pieces.Lines, whole.Lines) << text << " cut at " << cut1 << "," << cut2;
        EXPECT_EQ(pieces.CutLine, whole.CutLine);
      }
    }
  }
  // The first 0x8D has to wait for the next piece, where the LF makes it a line end. The last one
  // has nothing after it and becomes a letter at Finish.
  EXPECT_EQ(SplitInPieces("a\x8D\nb\x8D", 2, 3).Lines, (std::vector<std::string>{"a", "b\x8D"}));
}

TEST(MemoLineSplitter, FinishStartsAfresh) {
  kit::MemoLineSplitter splitter;
  // Leaves two things behind that Finish must clear: a cut line, and a CR whose LF might still
  // come.
  splitter.Feed(std::string(260, 'a') + "\r");
  kit::MemoLines first = splitter.Finish();
  EXPECT_TRUE(first.CutLine);
  splitter.Feed("\nb");  // the LF after the first text's CR belongs to no one now
  kit::MemoLines second = splitter.Finish();
  EXPECT_EQ(second.Lines, (std::vector<std::string>{"", "b"}));
  EXPECT_FALSE(second.CutLine);
}
