#include "db/kit/memo_lines.h"

#include <utility>

namespace kit {

namespace {

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kSoftReturn = '\x8D';

// The first byte that may end a line (CR, LF, soft return), or npos. A plain loop:
// find_first_of searches the set once per character, which shows when reading many texts.
std::size_t FindLineEndByte(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kCr || bytes[i] == kLf || bytes[i] == kSoftReturn) return i;
  }
  return std::string_view::npos;
}

}  // namespace

void MemoLineSplitter::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    if (afterCr_) {
      afterCr_ = false;
      if (bytes.front() == kLf) {
        bytes.remove_prefix(1);
        continue;
      }
    }
    if (afterSoftReturn_) {
      afterSoftReturn_ = false;
      if (bytes.front() == kLf) {
        bytes.remove_prefix(1);
        EndLine();
        continue;
      }
      AddCharacters(std::string_view(&kSoftReturn, 1));
    }
    // Ordinary characters go in as one run up to the next byte that may end a line.
    std::size_t special = FindLineEndByte(bytes);
    AddCharacters(bytes.substr(0, special));
    if (special == std::string_view::npos) return;
    char c = bytes[special];
    bytes.remove_prefix(special + 1);
    if (c == kSoftReturn) {
      afterSoftReturn_ = true;
    } else {
      EndLine();
      afterCr_ = c == kCr;
    }
  }
}

MemoLines MemoLineSplitter::Finish() {
  if (afterSoftReturn_) AddCharacters(std::string_view(&kSoftReturn, 1));
  if (!current_.empty()) EndLine();
  MemoLines lines = std::move(result_);
  *this = MemoLineSplitter();
  return lines;
}

void MemoLineSplitter::AddCharacters(std::string_view run) {
  std::size_t room = static_cast<std::size_t>(kMaxMemoLineLength) - current_.size();
  if (run.size() > room) {
    currentCut_ = true;
    run = run.substr(0, room);
  }
  current_.append(run);
}

void MemoLineSplitter::EndLine() {
  if (result_.Lines.size() < static_cast<std::size_t>(MaxLines)) {
    result_.Lines.push_back(std::move(current_));
    result_.CutLine = result_.CutLine || currentCut_;
  } else {
    result_.DroppedLines = true;
  }
  current_.clear();
  currentCut_ = false;
}

MemoTextCheck MemoTextBuilder::CheckCurrentLine() const {
  if (lines_ >= MaxLines) return {MemoTextFault::kTooManyLines, MaxLines + 1};
  MemoTextFault fault = CheckMemoLine(std::string_view(body_).substr(lineStart_));
  return fault == MemoTextFault::kNone ? MemoTextCheck{} : MemoTextCheck{fault, lines_ + 1};
}

void MemoTextBuilder::EndLine() {
  if (fault_.Ok()) fault_ = CheckCurrentLine();
  ++lines_;
  body_.append("\r\n");
  lineStart_ = body_.size();
}

void MemoTextBuilder::EndPendingLine() {
  if (lineStart_ < body_.size()) EndLine();
}

MemoTextCheck MemoTextBuilder::Check() const {
  if (!fault_.Ok() || lineStart_ == body_.size()) return fault_;
  return CheckCurrentLine();
}

}  // namespace kit
