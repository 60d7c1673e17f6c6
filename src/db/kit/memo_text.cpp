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
  lines_.clear();
  nextLine_ = 0;
  currentLine_.clear();
  cutLine_ = false;
  droppedLines_ = false;
  MemoFile* file = file_ && member_ != nullptr ? file_() : nullptr;
  if (file == nullptr) Fail(kErrNoMemoField, "No Memo Field");
  return file;
}

bool MemoText::Load(MemoFile& file) {
  MemoLines text = file.ReadText(member_->Block, recordNumber_ ? recordNumber_() : 0);
  if (DBFError != 0) return false;
  lines_ = std::move(text.Lines);
  cutLine_ = text.CutLine;
  droppedLines_ = text.DroppedLines;
  return true;
}

void MemoText::Reset() {
  MemoFile* file = Start();
  if (file == nullptr) return;
  Load(*file);
  mode_ = Mode::kReading;
}

void MemoText::Rewrite() {
  if (Start() != nullptr) mode_ = Mode::kWriting;
}

void MemoText::Append() {
  MemoFile* file = Start();
  if (file != nullptr && Load(*file)) mode_ = Mode::kWriting;
}

bool MemoText::ReadLn(std::string& line) {
  ClearError();
  if (mode_ != Mode::kReading) {
    Fail(kErrArgument, "Memo text is not open for reading [ReadLn]");
    return false;
  }
  if (nextLine_ >= lines_.size()) return false;
  line = lines_[nextLine_++];
  return true;
}

bool MemoText::Eof() const {
  return mode_ != Mode::kReading || nextLine_ >= lines_.size();
}

void MemoText::Write(std::string_view text) {
  ClearError();
  if (mode_ != Mode::kWriting) {
    Fail(kErrArgument, "Memo text is not open for writing [Write]");
    return;
  }
  currentLine_.append(text);
}

void MemoText::WriteLn(std::string_view text) {
  Write(text);
  if (DBFError != 0) return;
  lines_.push_back(std::move(currentLine_));
  currentLine_.clear();
}

std::vector<std::string> MemoText::WrittenLines() const {
  std::vector<std::string> lines = lines_;
  if (!currentLine_.empty()) lines.push_back(currentLine_);
  return lines;
}

MemoTextCheck MemoText::Check() const {
  return CheckMemoText(WrittenLines());
}

void MemoText::Close() {
  ClearError();
  Mode mode = std::exchange(mode_, Mode::kClosed);
  if (mode == Mode::kWriting) {
    MemoFile* file = file_ ? file_() : nullptr;
    if (file == nullptr) {
      Fail(kErrNoMemoField, "No Memo Field");
    } else {
      std::int32_t block = file->WriteText(WrittenLines());
      if (DBFError == 0) member_->Block = block;
    }
  }
  lines_.clear();
  nextLine_ = 0;
  currentLine_.clear();
}

}  // namespace kit
