// A help topic as the help file holds it (help_file.h) and the help viewer shows it:
// a title and blocks of text, each either a paragraph that wraps to the viewer's
// width or a line that stays as written, with cross-references to other topics.
// Also the layout of a topic for a given width, which the viewer draws and scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a block of a topic is.
enum class HelpBlockKind : std::uint8_t {
  kParagraph = 1,  // running text, wrapped at blanks to the width it is shown in
  kLine = 2,       // one line shown exactly as written (tables, key lists, empty lines)
};

// A cross-reference: `Length` characters of a block's text from `Start` lead to the
// topic of help context `Target`.
struct HelpCrossRef {
  std::uint16_t Start = 0;
  std::uint16_t Length = 0;
  std::uint16_t Target = 0;

  friend bool operator==(const HelpCrossRef&, const HelpCrossRef&) = default;
};

// One block of a topic. Its cross-references lie inside Text, in ascending order of
// Start, without overlapping.
struct HelpBlock {
  HelpBlockKind Kind = HelpBlockKind::kParagraph;
  std::string Text;  // CP437
  std::vector<HelpCrossRef> CrossRefs;

  friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

struct HelpTopic {
  std::string Title;  // CP437
  std::vector<HelpBlock> Blocks;

  friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

// A piece of cross-reference on a shown line: `Length` cells from `Column`,
// belonging to cross-reference number `Ref` of the layout (a reference that wraps
// over two lines has a piece on each).
struct HelpLinePiece {
  int Column = 0;
  int Length = 0;
  int Ref = 0;

  friend bool operator==(const HelpLinePiece&, const HelpLinePiece&) = default;
};

struct HelpLine {
  std::string Text;
  std::vector<HelpLinePiece> Pieces;
};

// A topic laid out for one width: its title, an empty line, then the blocks, each
// paragraph wrapped and each line as written. Cross-references are numbered from 0
// in reading order; RefTargets[n] is the help context that reference n leads to.
struct HelpLayout {
  std::vector<HelpLine> Lines;
  std::vector<std::uint16_t> RefTargets;
  int Width = 0;  // the longest line's length (lines kept as written may pass `width`)

  // The first line that holds a piece of reference `ref`, and that piece.
  const HelpLinePiece* FirstPiece(int ref, int& line) const;
};

// Lays `topic` out for `width` columns (at least 1). Paragraphs break at blanks, and
// never inside a cross-reference unless it is longer than a line; a word longer than
// a line is cut at the width. Blanks at a break are dropped.
HelpLayout LayoutHelpTopic(const HelpTopic& topic, int width);
