// The line model of memo texts: how lines become the stored bytes of a text and back.
// Used by the memo file (memo_file.h) and the text stream (memo_text.h).
//
// Stored text: each line is its characters followed by CR LF; the text ends with 0x1A or
// the end of the file (the reader stops before the end mark). On reading:
//   0x0D (CR)  ends a line; the byte after it is skipped when it is 0x0A (LF).
//   0x8D       the dBase soft return: ends a line when LF follows (the LF is skipped);
//              otherwise it is the code page 437 letter ì and stays in the line.
//   0x0A (LF)  on its own (not after CR or 0x8D) ends a line, as other tools write it.
// The LF after CR or 0x8D may arrive in the next piece (the next block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/memo_limits.h"

namespace kit {

// The lines of a memo text as read, and what reading had to leave out.
struct MemoLines {
  std::vector<std::string> Lines;
  bool CutLine = false;       // a kept line was longer than kMaxMemoLineLength and was cut
  bool DroppedLines = false;  // the text had more than MaxLines lines; the rest was not kept
};

// The same, kept as the bytes of the text as read (line ends included) and where each
// line lies in them, so that reading a text copies its bytes once and allocates nothing
// once the buffers have grown to its size.
class MemoTextLines {
 public:
  std::size_t Count() const { return spans_.size(); }
  std::string_view Line(std::size_t index) const {
    const Span span = spans_[index];
    return std::string_view(bytes_).substr(span.Begin, span.End - span.Begin);
  }
  bool CutLine() const { return cutLine_; }
  bool DroppedLines() const { return droppedLines_; }
  // Empties it, keeping the buffers' room.
  void Clear();
  MemoLines ToLines() const;

 private:
  friend class MemoLineSplitter;
  struct Span {
    std::uint32_t Begin, End;
  };
  std::string bytes_;
  std::vector<Span> spans_;
  bool cutLine_ = false;
  bool droppedLines_ = false;
};

// Turns the bytes of one stored text, fed piece by piece, into at most MaxLines lines of
// at most kMaxMemoLineLength characters.
class MemoLineSplitter {
 public:
  // Starts a text whose lines go into `lines` (emptied first).
  explicit MemoLineSplitter(MemoTextLines& lines);
  // A splitter with lines of its own, for Finish.
  MemoLineSplitter();
  MemoLineSplitter(const MemoLineSplitter&) = delete;
  MemoLineSplitter& operator=(const MemoLineSplitter&) = delete;

  // Takes the next bytes of the text (the end mark not included).
  void Feed(std::string_view bytes);
  // Ends the text: a line without line end becomes the last line.
  void End();
  // End, then the lines as texts; the splitter is then empty again.
  MemoLines Finish();

 private:
  bool Full() const { return lines_.Count() >= static_cast<std::size_t>(MaxLines); }
  void Restart();
  // Takes the byte at `at` of lines_.bytes_, one that may end a line; false once the
  // lines are full.
  bool TakeLineEndByte(std::size_t at);
  // The current line ends before `end` and the next begins at `next`.
  void EndLine(std::size_t end, std::size_t next);
  // Once the lines are full: what is left of the text only tells whether lines were left
  // out (an LF right after the last CR belongs to its line end).
  void DropRest(std::string_view bytes);
  // Keeps of the bytes of the lines from `firstSpan` on, which begin at `pieceLineStart`,
  // what they need: each line's characters up to the limit, of the current line one
  // byte more (a last 0x8D may yet be a line end).
  void Compact(std::size_t firstSpan, std::size_t pieceLineStart);

  MemoTextLines own_;
  MemoTextLines& lines_;
  std::size_t lineStart_ = 0;     // where the current line begins in lines_.bytes_
  bool lineOverLong_ = false;     // bytes of the current line beyond the limit were let go
  bool cutInPiece_ = false;       // a line of the current piece was cut
  bool afterCr_ = false;          // the last byte was CR: an LF next is skipped
  bool afterSoftReturn_ = false;  // the last byte was 0x8D: an LF next makes it a line end
  std::size_t softReturnAt_ = 0;  // where that 0x8D is (of no use once the line is over-long)
};

// Builds the stored form of a text as it is written: each line followed by CR LF (the
// end mark is the memo file's to add), checking every line as it ends, so that a bulk
// write needs no second pass over the text.
class MemoTextBuilder {
 public:
  // Continues the current line with `text`.
  void Write(std::string_view text) { body_.append(text); }
  // Ends the current line.
  void EndLine();
  // Ends a current line that has characters; a text ending with a line end is complete.
  void EndPendingLine();
  // The first fault of the text so far (CheckMemoText's rules), a current line without
  // line end counted as the last line.
  MemoTextCheck Check() const;
  // The lines ended so far, each followed by CR LF.
  std::string_view Body() const { return std::string_view(body_).substr(0, lineStart_); }
  // Empties the builder, keeping its room.
  void Clear() {
    body_.clear();
    lineStart_ = 0;
    lines_ = 0;
    fault_ = {};
  }

 private:
  MemoTextCheck CheckCurrentLine() const;

  std::string body_;
  std::size_t lineStart_ = 0;  // where the current line begins in body_
  int lines_ = 0;
  MemoTextCheck fault_;
};

}  // namespace kit
