// TMarkupGuard: looks at an XML document's text on its way to the parser and stops
// what a BeerXML file never holds but would cost the parser without bound: a
// document type declaration (with it come entity definitions, internal ones that
// expand and external ones that load files) and a single tag, comment or processing
// instruction so long that the parser would have to hold all of it at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TMarkupGuard {
 public:
  // The longest tag, comment or processing instruction let through.
  static constexpr std::size_t kMaxMarkup = 64 * 1024;

  // Looks at the next piece of the document; returns the offset in it where the
  // first refused markup starts (0 when it started in an earlier piece), or
  // std::string_view::npos when all of it may go on. After a refusal, Line() and
  // Reason() say where and why.
  std::size_t Scan(std::string_view piece);

  // The line (from 1) where the refused markup starts.
  int Line() const { return markupLine_; }
  const std::string& Reason() const { return reason_; }

 private:
  enum class State { kText, kOpen, kTag, kBang, kComment, kInstruction, kCdata };

  // The line of `piece` (the one being scanned) where its character `at` stands.
  int LineAt(std::string_view piece, std::size_t at) const;
  // Where in `piece`, from `at` on, the next character stands that may change the
  // state: a '<' in text, a quote or '>' in a tag, the closing quote in a quoted
  // value; `at` itself in the other states, the piece's size when there is none.
  std::size_t NextStop(std::string_view piece, std::size_t at) const;

  State state_ = State::kText;
  std::size_t length_ = 0;  // of the markup under way
  std::size_t start_ = 0;   // where it started in the piece (0: in an earlier one)
  char quote_ = 0;          // the quote of an attribute value under way in a tag
  std::string bang_;        // what follows "<!", until it says what the markup is
  int closing_ = 0;         // '-' or ']' seen at the end of a comment or CDATA so far
  bool question_ = false;   // '?' seen last in a processing instruction
  bool afterCr_ = false;    // the pieces so far ended in CR
  int line_ = 1;            // where the piece being scanned starts
  int markupLine_ = 1;      // the line of the markup under way
  std::string reason_;
};
