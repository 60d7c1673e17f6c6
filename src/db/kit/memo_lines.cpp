#include "db/kit/memo_lines.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kit {

namespace {

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kSoftReturn = '\x8D';

constexpr std::size_t kChunk = 16;

// Bit i set where byte i of the kChunk bytes at `at` may end a line (CR, LF, soft return).
std::uint32_t LineEndBytesOfChunk(const char* at) {
#ifdef __SSE2__
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i ends = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kCr)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(kLf))),
      _mm_cmpeq_epi8(chunk, _mm_set1_epi8(kSoftReturn)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
#else
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < kChunk; ++i)
    if (at[i] == kCr || at[i] == kLf || at[i] == kSoftReturn) mask |= 1U << i;
  return mask;
#endif
}

// The same for the last `count` (< kChunk) bytes of a piece.
std::uint32_t LineEndBytesOfTail(const char* at, std::size_t count) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (at[i] == kCr || at[i] == kLf || at[i] == kSoftReturn) mask |= 1U << i;
  return mask;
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

// The bytes are looked at a chunk at a time for the few that may end a line; the
// ordinary characters between two of them go in as one run.
void MemoLineSplitter::Feed(std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t runStart = 0;
  for (std::size_t chunk = 0; chunk < bytes.size(); chunk += kChunk) {
    const std::size_t count = std::min(kChunk, bytes.size() - chunk);
    std::uint32_t ends =
        count == kChunk ? LineEndBytesOfChunk(data + chunk) : LineEndBytesOfTail(data + chunk, count);
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t at = chunk + static_cast<std::size_t>(__builtin_ctz(ends));
      AddRun(bytes.substr(runStart, at - runStart));
      runStart = at + 1;
      TakeLineEndByte(data[at]);
    }
  }
  AddRun(bytes.substr(runStart));
}

// Ordinary characters after the last line end byte: a soft return before them was the
// letter, and a CR before them had no LF to skip.
void MemoLineSplitter::AddRun(std::string_view run) {
  if (run.empty()) return;
  if (afterSoftReturn_) AddCharacters(std::string_view(&kSoftReturn, 1));
  afterCr_ = afterSoftReturn_ = false;
  AddCharacters(run);
}

void MemoLineSplitter::TakeLineEndByte(char c) {
  if (afterCr_) {
    afterCr_ = false;
    if (c == kLf) return;
  }
  if (afterSoftReturn_) {
    afterSoftReturn_ = false;
    if (c == kLf) {
      EndLine();
      return;
    }
    AddCharacters(std::string_view(&kSoftReturn, 1));
  }
  if (c == kSoftReturn) {
    afterSoftReturn_ = true;
  } else {
    EndLine();
    afterCr_ = c == kCr;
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
