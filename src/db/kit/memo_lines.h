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

// Turns the bytes of one stored text, fed piece by piece, into at most MaxLines lines of
// at most kMaxMemoLineLength characters.
class MemoLineSplitter {
 public:
  // Takes the next bytes of the text (the end mark not included).
  void Feed(std::string_view bytes);
  // Ends the text: a line without line end becomes the last line. Returns the lines; the
  // splitter is then empty again.
  MemoLines Finish();

 private:
  void AddCharacters(std::string_view run);
  void EndLine();

  MemoLines result_;
  std::string current_;
  bool currentCut_ = false;
  bool afterCr_ = false;          // the next byte is skipped when it is LF
  bool afterSoftReturn_ = false;  // 0x8D seen; the next byte decides what it was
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
  // Empties the builder.
  void Clear() { *this = MemoTextBuilder(); }

 private:
  MemoTextCheck CheckCurrentLine() const;

  std::string body_;
  std::size_t lineStart_ = 0;  // where the current line begins in body_
  int lines_ = 0;
  MemoTextCheck fault_;
};

}  // namespace kit
