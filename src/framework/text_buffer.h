// TTextBuffer: the text an editor shows, held apart from any view. A gap buffer of
// CP437 characters with a fixed upper capacity that knows where lines start and end
// (a CR, an LF or a CR LF pair is one line break), which characters make up words,
// and how to find a text in itself. TEditor (editor.h) is the view over it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line-break characters. A CR directly followed by an LF is one break.
inline constexpr char kCr = '\r';
inline constexpr char kLf = '\n';
// Tab stops are every kTabSize columns.
inline constexpr int kTabSize = 8;

class TTextBuffer {
 public:
  // The answer of Find when there is no match.
  static constexpr int kNotFound = -1;

  // An empty text that may grow to `capacity` characters (negative counts as 0).
  // Memory is taken as the text grows, not all at once.
  explicit TTextBuffer(int capacity);

  // The most characters the text may hold, and how many it holds.
  int Capacity() const { return capacity_; }
  int Length() const { return static_cast<int>(data_.size()) - (gapEnd_ - gapStart_); }
  // The character at `pos`, 0 <= pos < Length().
  char At(int pos) const {
    return data_[static_cast<std::size_t>(pos < gapStart_ ? pos : pos + gapEnd_ - gapStart_)];
  }
  // Characters [from, to), 0 <= from <= to <= Length().
  std::string Text(int from, int to) const;
  // The whole text.
  std::string Text() const { return Text(0, Length()); }

  // Replaces characters [from, to) (0 <= from <= to <= Length()) with `text`. When
  // the result would be longer than the capacity nothing changes and the answer is
  // false.
  bool Replace(int from, int to, std::string_view text);
  // Replace at one place, and Replace with nothing.
  bool Insert(int pos, std::string_view text) { return Replace(pos, pos, text); }
  void Erase(int from, int to) { Replace(from, to, {}); }
  // Replaces the whole text; false (unchanged) when `text` exceeds the capacity.
  bool Assign(std::string_view text) { return Replace(0, Length(), text); }

  // --- Lines. Positions run from 0 to Length(); a line starts at 0 or right after
  // a break and ends at its break (or at Length()). A position between the CR and
  // the LF of a pair counts as the end of the line the pair ends; editors never put
  // their cursor there.

  // The number of lines: the line breaks plus one.
  int LineCount() const { return breaks_ + 1; }
  // The start of the line that holds `pos`.
  int LineStart(int pos) const;
  // Where the line that holds `pos` ends: the position of its break, or Length().
  int LineEnd(int pos) const;
  // The start of the line after the one that holds `pos`; Length() on the last line.
  int NextLine(int pos) const;
  // The start of the line before the one that holds `pos`; 0 on the first line.
  int PrevLine(int pos) const;
  // One character on: two over a CR LF pair; Length() stays.
  int NextChar(int pos) const;
  // One character back: two over a CR LF pair; 0 stays.
  int PrevChar(int pos) const;
  // The 0-based number of the line that holds `pos`. Fast near the positions
  // asked about last (by LineOf or LinePos) and near either end of the text.
  int LineOf(int pos) const;
  // The start of line `line` (0-based, clamped to the existing lines).
  int LinePos(int line) const;

  // --- Columns: a tab reaches the next multiple of kTabSize, every other character
  // takes one column.

  // The column that follows character `ch` shown at `column`.
  static int ColumnAfter(char ch, int column) {
    return ch == '\t' ? (column / kTabSize + 1) * kTabSize : column + 1;
  }
  // The column at which `pos` shows in its line.
  int ColumnOf(int pos) const;
  // The position in the line starting at `lineStart` of the character that covers
  // `column`; the line's end for a column past it. With `startColumn`, also the
  // column where that character (or the line's end) shows.
  int PosAtColumn(int lineStart, int column, int* startColumn = nullptr) const;

  // --- Words: runs of letters, digits and '_' (CP437 letters included).

  static bool IsWordChar(char ch);
  // The start of the next word after `pos` (past the rest of the word at `pos` and
  // the gap after it, line breaks included); Length() when there is none.
  int NextWord(int pos) const;
  // The start of the word before `pos` (or of the word `pos` lies in); 0 when none.
  int PrevWord(int pos) const;
  // The start and the end of the run of word characters around `pos`.
  int WordStart(int pos) const;
  int WordEnd(int pos) const;

  // The first position at or after `from` where `text` occurs, or kNotFound. Without
  // `caseSensitive`, letters match either case; with `wholeWords`, a match must not
  // be preceded or followed by a word character. An empty `text` is never found.
  int Find(std::string_view text, int from, bool caseSensitive, bool wholeWords) const;

 private:
  // A position with the number of line breaks before it, remembered to make later
  // lookups near it cheap.
  struct Anchor {
    int Pos = 0;
    int Line = 0;
  };

  // Calls `visit(ch)` for characters [from, to) in order, straight from the parts
  // before and after the gap (the scans over long lines run here), until it
  // answers false. Returns the position where it stopped (`to` when it did not).
  template <class F>
  int ForEachChar(int from, int to, F&& visit) const;
  // The first break character in [from, to) of one part of the text, or `to`.
  static const char* FindBreak(const char* from, const char* to);
  // The character after the last break in [from, to) of one part, or `from`.
  static const char* AfterLastBreak(const char* from, const char* to);
  // The number of line breaks that characters [from, to) make.
  int CountBreaks(int from, int to) const;
  // Whether the character at `pos` is the LF of a CR LF pair.
  bool IsPairedLf(int pos) const;
  // `pos`, or the CR before it when it lies inside a CR LF pair.
  int OutsidePair(int pos) const;
  void MoveGap(int pos);
  // Makes room for `extra` more characters in the gap.
  void Reserve(int extra);
  // The nearest of the anchors and both ends of the text, by position or by line.
  Anchor NearestToPos(int pos) const;
  Anchor NearestToLine(int line) const;

  int capacity_;
  std::vector<char> data_;
  int gapStart_ = 0;
  int gapEnd_ = 0;
  int breaks_ = 0;
  // LineOf and LinePos each keep their last answer, so that an editor's two places
  // of interest (its cursor and the top of its view) each have an anchor.
  static constexpr int kLineOfAnchor = 0;
  static constexpr int kLinePosAnchor = 1;
  mutable Anchor anchors_[2];
};
