#include "db/kit/memo_lines.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace kit {

namespace {

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kSoftReturn = '\x8D';

// Whether any byte of `word` is zero (the classic bit trick: exact, no false positive).
bool HasZeroByte(std::uint64_t word) {
  constexpr std::uint64_t kLow = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  return ((word - kLow) & ~word & kHigh) != 0;
}

// The first byte that may end a line (CR, LF, soft return), or npos: eight bytes at a
// time while none of them is one, then byte by byte.
std::size_t FindLineEndByte(std::string_view bytes) {
  constexpr std::uint64_t kLow = 0x0101010101010101ULL;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (HasZeroByte(word ^ (kLow * 0x0D)) || HasZeroByte(word ^ (kLow * 0x0A)) ||
        HasZeroByte(word ^ (kLow * 0x8D)))
      break;
  }
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == kCr || bytes[i] == kLf || bytes[i] == kSoftReturn) return i;
  }
  return std::string_view::npos;
}

}  // namespace

void MemoTextLines::Clear() {
  characters_.clear();
  ends_.clear();
  cutLine_ = droppedLines_ = false;
}

MemoLines MemoTextLines::ToLines() const {
  MemoLines lines;
  lines.Lines.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) lines.Lines.emplace_back(Line(i));
  lines.CutLine = cutLine_;
  lines.DroppedLines = droppedLines_;
  return lines;
}

MemoLineSplitter::MemoLineSplitter(MemoTextLines& lines) : lines_(lines) {
  Restart();
}

MemoLineSplitter::MemoLineSplitter() : lines_(own_) {}

void MemoLineSplitter::Restart() {
  lines_.Clear();
  lineStart_ = 0;
  currentCut_ = afterCr_ = afterSoftReturn_ = false;
}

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

void MemoLineSplitter::End() {
  if (afterSoftReturn_) AddCharacters(std::string_view(&kSoftReturn, 1));
  afterSoftReturn_ = false;
  if (lines_.characters_.size() > lineStart_) EndLine();
}

MemoLines MemoLineSplitter::Finish() {
  End();
  MemoLines lines = lines_.ToLines();
  Restart();
  return lines;
}

// Characters of lines beyond MaxLines are not kept.
void MemoLineSplitter::AddCharacters(std::string_view run) {
  if (lines_.Count() >= static_cast<std::size_t>(MaxLines)) {
    if (!run.empty()) lines_.droppedLines_ = true;
    return;
  }
  const std::size_t length = lines_.characters_.size() - lineStart_;
  const std::size_t room = static_cast<std::size_t>(kMaxMemoLineLength) - length;
  if (run.size() > room) {
    currentCut_ = true;
    run = run.substr(0, room);
  }
  lines_.characters_.append(run);
}

void MemoLineSplitter::EndLine() {
  if (lines_.Count() < static_cast<std::size_t>(MaxLines)) {
    lines_.ends_.push_back(static_cast<std::uint32_t>(lines_.characters_.size()));
    lines_.cutLine_ = lines_.cutLine_ || currentCut_;
  } else {
    lines_.droppedLines_ = true;
  }
  lineStart_ = lines_.characters_.size();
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
