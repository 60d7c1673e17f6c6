#include "db/kit/memo_lines.h"

#include <utility>

#include "db/kit/memo_limits.h"

namespace kit {

namespace {

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kSoftReturn = '\x8D';

}  // namespace

void MemoLineSplitter::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (afterCr_) {
      afterCr_ = false;
      if (c == kLf) continue;
    }
    if (afterSoftReturn_) {
      afterSoftReturn_ = false;
      if (c == kLf) {
        EndLine();
        continue;
      }
      AddCharacter(kSoftReturn);
    }
    if (c == kCr) {
      EndLine();
      afterCr_ = true;
    } else if (c == kSoftReturn) {
      afterSoftReturn_ = true;
    } else if (c == kLf) {
      EndLine();
    } else {
      AddCharacter(c);
    }
  }
}

MemoLines MemoLineSplitter::Finish() {
  if (afterSoftReturn_) AddCharacter(kSoftReturn);
  if (!current_.empty()) EndLine();
  MemoLines lines = std::move(result_);
  *this = MemoLineSplitter();
  return lines;
}

void MemoLineSplitter::AddCharacter(char c) {
  if (current_.size() < static_cast<std::size_t>(kMaxMemoLineLength)) {
    current_.push_back(c);
  } else {
    currentCut_ = true;
  }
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

}  // namespace kit
