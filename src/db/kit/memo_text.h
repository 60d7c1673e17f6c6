// MemoText: the text file variable bound to a memo member of a record buffer. The program
// reads and writes every memo text through it, line by line; AssignMemo binds it to the
// memo file and record of the work area current at that call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/field_types.h"
#include "db/kit/memo_file.h"
#include "db/kit/memo_limits.h"

namespace kit {

class MemoText {
 public:
  // Binds the stream. At each operation `file` gives the memo file of the work area the
  // stream was assigned in (null when that table has no memo file) and `recordNumber` its
  // current record (both are asked anew, since packing reopens the memo file); `member`
  // is the memo member of the record buffer, which must outlive the binding. Closes
  // whatever was open, without storing it.
  void Bind(std::function<MemoFile*()> file, std::function<std::int32_t()> recordNumber, MemoRef* member);

  // Opens for reading: loads the lines of the text the member references now (none for
  // block 0). Fails with kErrNoMemoField when there is no memo file, or as
  // MemoFile::ReadText does; the stream then reads no lines.
  void Reset();
  // Opens for writing an empty text.
  void Rewrite();
  // Opens for appending: loads the existing lines (as Reset does); what is written follows
  // the last of them.
  void Append();

  // Reading: puts the next line, without its line end (at most kMaxMemoLineLength
  // characters), into `line`; false when no line is left. Fails with kErrArgument when
  // the stream is not open for reading.
  bool ReadLn(std::string& line);
  // True once every line has been read (at once for a text without lines), and whenever
  // the stream is not open for reading.
  bool Eof() const;

  // Writing: continues the current line with `text`. Fails with kErrArgument when the
  // stream is not open for writing or appending.
  void Write(std::string_view text);
  // Writing: continues the current line with `text` and ends it.
  void WriteLn(std::string_view text);
  // Writing: what Close would refuse in the text so far (a current line without line
  // end counted as its last line), so a caller can tell the user before closing.
  MemoTextCheck Check() const;

  // After writing or appending: stores the lines (a current line without line end as the
  // last one) as a new text at the end of the memo file and puts its block into the member
  // (0 for no line or a single empty line); the record itself is not written. On failure
  // (MemoFile::WriteText's errors, kErrNoMemoField) the member keeps its block. After
  // reading it only closes. The stream is closed afterwards in every case.
  void Close();

  // Whether the text loaded by the last Reset or Append had a line cut to
  // kMaxMemoLineLength characters, or lines beyond MaxLines left out (false after Rewrite).
  bool CutLine() const { return cutLine_; }
  bool DroppedLines() const { return droppedLines_; }

 private:
  enum class Mode { kClosed, kReading, kWriting };

  // Starts an open: clears error, buffers and flags; false after failing when the stream
  // has no memo file.
  MemoFile* Start();
  // Loads the member's text into lines_; false after failing.
  bool Load(MemoFile& file);

  std::function<MemoFile*()> file_;
  std::function<std::int32_t()> recordNumber_;
  MemoRef* member_ = nullptr;
  Mode mode_ = Mode::kClosed;
  MemoTextLines lines_;  // read
  std::size_t nextLine_ = 0;
  MemoTextBuilder written_;
  bool cutLine_ = false;
  bool droppedLines_ = false;
};

}  // namespace kit
