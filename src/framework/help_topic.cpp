/*
 * Lays a help topic out as lines of text for a given width. Each block first becomes one or more
 * ranges of its text, by wrapping or as a whole, and its cross-references are then cut against
 * those ranges into pieces with a column on their line. Wrapping knows the references too, so that
 * it can avoid breaking inside them.
 */
#include "framework/help_topic.h"

#include <algorithm>
#include <cstddef>

namespace {

// Where the lines of a block begin and end: [Begin, End) of the block's text.
struct TextRange {
  std::size_t Begin;
  std::size_t End;
};

// Which blanks of a paragraph may end a line: those outside every cross-reference.
std::vector<bool> BreakPoints(const HelpBlock& block) {
  std::vector<bool> breaks(block.Text.size());
  for (std::size_t i = 0; i < breaks.size(); ++i) breaks[i] = block.Text[i] == ' ';
  for (const HelpCrossRef& ref : block.CrossRefs) {
    // The end is held to the text's length, so a reference that reaches past the text cannot write
    // outside the vector.
    std::size_t end = std::min<std::size_t>(ref.Start + ref.Length, breaks.size());
    for (std::size_t i = ref.Start; i < end; ++i) breaks[i] = false;
  }
  return breaks;
}

// The lines of a paragraph: greedy filling, each line as many whole words as fit.
std::vector<TextRange> WrapParagraph(const HelpBlock& block, std::size_t width) {
  const std::vector<bool> breaks = BreakPoints(block);
  const std::size_t size = breaks.size();
  auto skipBreaks = [&](std::size_t at) {
    while (at < size && breaks[at]) ++at;
    return at;
  };
  std::vector<TextRange> lines;
  std::size_t begin = skipBreaks(0);
  while (begin < size) {
    std::size_t fit = begin;  // the end of the last word that still fits
    std::size_t at = begin;
    while (at < size) {
      std::size_t wordEnd = at;
      while (wordEnd < size && !breaks[wordEnd]) ++wordEnd;
      if (wordEnd - begin > width) break;
      fit = wordEnd;
      at = skipBreaks(wordEnd);
    }
    // The width must be at least 1, or begin would never advance here. "abcdefgh" at width 3
    // becomes "abc", "def" and "gh".
    if (fit == begin) fit = begin + width;  // a word longer than the line is cut
    lines.push_back({begin, fit});
    begin = skipBreaks(fit);
  }
  // An empty or entirely blank paragraph still takes up one empty line.
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

}  // namespace

// `line` is set only when a piece is found; otherwise it keeps the caller's value.
const HelpLinePiece* HelpLayout::FirstPiece(int ref, int& line) const {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    for (const HelpLinePiece& piece : Lines[i].Pieces) {
      if (piece.Ref == ref) {
        line = static_cast<int>(i);
        return &piece;
      }
    }
  }
  return nullptr;
}

HelpLayout LayoutHelpTopic(const HelpTopic& topic, int width) {
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 1));
  HelpLayout layout;
  layout.Lines.push_back({topic.Title, {}});
  layout.Lines.push_back({});
  for (const HelpBlock& block : topic.Blocks) {
    // References are numbered across blocks: if the first block has two, the first one of the next
    // block is number 2.
    const int firstRef = static_cast<int>(layout.RefTargets.size());
    for (const HelpCrossRef& ref : block.CrossRefs) layout.RefTargets.push_back(ref.Target);
    const std::vector<TextRange> ranges = block.Kind == HelpBlockKind::kParagraph
                                              ? WrapParagraph(block, columns)
                                              : std::vector<TextRange>{{0, block.Text.size()}};
    for (const TextRange& range : ranges) {
      HelpLine line{block.Text.substr(range.Begin, range.End - range.Begin), {}};
      for (std::size_t r = 0; r < block.CrossRefs.size(); ++r) {
        const HelpCrossRef& ref = block.CrossRefs[r];
        std::size_t begin = std::max<std::size_t>(ref.Start, range.Begin);
        std::size_t end = std::min<std::size_t>(ref.Start + ref.Length, range.End);
        // The reference has no part on this line. One covering [0, 8) of a text cut into [0, 5)
        // and [5, 8) gives a piece of length 5 and one of length 3, both at column 0 and with the
        // same number.
        if (begin >= end) continue;
        line.Pieces.push_back({static_cast<int>(begin - range.Begin), static_cast<int>(end - begin),
                               firstRef + static_cast<int>(r)});
      }
      layout.Lines.push_back(std::move(line));
    }
  }
  for (const HelpLine& line : layout.Lines)
    layout.Width = std::max(layout.Width, static_cast<int>(line.Text.size()));
  return layout;
}
