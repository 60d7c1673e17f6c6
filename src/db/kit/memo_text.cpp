/*
 * Carries a memo text between the memo file and the caller through two buffers, one for loaded
 * lines and one for text being built. Opening empties both, and the mode then decides which calls
 * are accepted. Written text reaches the memo file only in Close, so opening again before that
 * discards it.
 */
#include "db/kit/memo_text.h"

#include <utility>

#include "db/kit/errors.h"

namespace kit {

void MemoText::Bind(std::function<MemoFile*()> file, std::function<std::int32_t()> recordNumber,
                    MemoRef* member) {
  *this = MemoText();
  file_ = std::move(file);
  recordNumber_ = std::move(recordNumber);
  member_ = member;
}

MemoFile* MemoText::Start() {
  ClearError();
  mode_ = Mode::kClosed;
  lines_.Clear();
  nextLine_ = 0;
  written_.Clear();
  cutLine_ = false;
  droppedLines_ = false;
  MemoFile* file = file_ && member_ != nullptr ? file_() : nullptr;
  if (file == nullptr) Fail(kErrNoMemoField, "No Memo Field");
  return file;
}

bool MemoText::Load(MemoFile& file) {
  if (!file.ReadText(member_->Block, recordNumber_ ? recordNumber_() : 0, lines_)) return false;
  cutLine_ = lines_.CutLine();
  droppedLines_ = lines_.DroppedLines();
  return true;
}

void MemoText::Reset() {
  MemoFile* file = Start();
  if (file == nullptr) return;
  // A failed load still enters reading mode, so a following ReadLn is not refused with
  // kErrArgument.
  Load(*file);
  mode_ = Mode::kReading;
}

void MemoText::Rewrite() {
  if (Start() != nullptr) mode_ = Mode::kWriting;
}

void MemoText::Append() {
  MemoFile* file = Start();
  // After a failed load the stream stays closed; otherwise Close would replace the member's block
  // with a text lacking the old lines.
  if (file == nullptr || !Load(*file)) return;
  // Close stores a whole text, so the old lines are replayed into the builder first.
  for (std::size_t i = 0; i < lines_.Count(); ++i) {
    written_.Write(lines_.Line(i));
    written_.EndLine();
  }
  lines_.Clear();
  mode_ = Mode::kWriting;
}

bool MemoText::ReadLn(std::string& line) {
  ClearError();
  if (mode_ != Mode::kReading) {
    Fail(kErrArgument, "Memo text is not open for reading [ReadLn]");
    return false;
  }
  if (nextLine_ >= lines_.Count()) return false;
  line.assign(lines_.Line(nextLine_++));
  return true;
}

bool MemoText::Eof() const {
  return mode_ != Mode::kReading || nextLine_ >= lines_.Count();
}

void MemoText::Write(std::string_view text) {
  ClearError();
  if (mode_ != Mode::kWriting) {
    Fail(kErrArgument, "Memo text is not open for writing [Write]");
    return;
  }
  written_.Write(text);
}

void MemoText::WriteLn(std::string_view text) {
  Write(text);
  // Write clears DBFError first, so a nonzero value here means this call was refused.
  if (DBFError == 0) written_.EndLine();
}

MemoTextCheck MemoText::Check() const {
  return written_.Check();
}

void MemoText::Close() {
  ClearError();
  // Closed before anything can fail, so each return below leaves the stream closed.
  Mode mode = std::exchange(mode_, Mode::kClosed);
  lines_.Clear();
  nextLine_ = 0;
  if (mode != Mode::kWriting) return;
  written_.EndPendingLine();
  MemoFile* file = file_ ? file_() : nullptr;
  if (file == nullptr) {
    Fail(kErrNoMemoField, "No Memo Field");
    return;
  }
  std::int32_t block = file->WriteBuiltText(written_);
  written_.Clear();
  if (DBFError == 0) member_->Block = block;
}

}  // namespace kit
