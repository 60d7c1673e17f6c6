#include "db/kit/memo_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kit {

namespace {

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kSoftReturn = '\x8D';

// Bytes looked at together: one mask of 64 bits, one branch for four vector compares.
constexpr std::size_t kChunk = 64;

bool MayEndALine(char c) {
  return c == kCr || c == kLf || c == kSoftReturn;
}

// Bit i set where byte i of the `count` (at most kChunk) bytes at `at` may end a line.
std::uint64_t LineEndBytes(const char* at, std::size_t count) {
  std::uint64_t mask = 0;
#ifdef __SSE2__
  if (count == kChunk) {
    const __m128i cr = _mm_set1_epi8(kCr), lf = _mm_set1_epi8(kLf), soft = _mm_set1_epi8(kSoftReturn);
    for (std::size_t i = 0; i < kChunk; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
      const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                        _mm_cmpeq_epi8(bytes, soft));
      mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(ends))) << i;
    }
    return mask;
  }
#endif
  for (std::size_t i = 0; i < count; ++i)
    if (MayEndALine(at[i])) mask |= std::uint64_t{1} << i;
  return mask;
}

}  // namespace

void MemoTextLines::Clear() {
  bytes_.clear();
  spans_.clear();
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
  lineOverLong_ = afterCr_ = afterSoftReturn_ = false;
}

// The piece is copied whole; the bytes that may end a line are then found a chunk at a
// time, and the lines are where they lie between them.
void MemoLineSplitter::Feed(std::string_view bytes) {
  if (Full()) return DropRest(bytes);
  const std::size_t base = lines_.bytes_.size();
  const std::size_t firstSpan = lines_.spans_.size();
  const std::size_t pieceLineStart = lineStart_;
  cutInPiece_ = false;
  lines_.bytes_.append(bytes);
  const char* data = lines_.bytes_.data() + base;
  std::size_t afterLast = 0;  // just after the last byte taken that may end a line
  for (std::size_t chunk = 0; chunk < bytes.size(); chunk += kChunk) {
    const std::size_t count = std::min(kChunk, bytes.size() - chunk);
    for (std::uint64_t ends = LineEndBytes(data + chunk, count); ends != 0; ends &= ends - 1) {
      const std::size_t at = chunk + static_cast<std::size_t>(__builtin_ctzll(ends));
      if (at != afterLast) afterCr_ = afterSoftReturn_ = false;  // ordinary bytes came between
      afterLast = at + 1;
      if (!TakeLineEndByte(base + at)) {
        lines_.bytes_.resize(base + at + 1);
        return DropRest(bytes.substr(at + 1));
      }
    }
  }
  if (afterLast != bytes.size()) afterCr_ = afterSoftReturn_ = false;
  if (cutInPiece_ || lines_.bytes_.size() - lineStart_ > kMaxMemoLineLength + 1u)
    Compact(firstSpan, pieceLineStart);
}

bool MemoLineSplitter::TakeLineEndByte(std::size_t at) {
  const char c = lines_.bytes_[at];
  if (afterCr_) {
    afterCr_ = false;
    if (c == kLf) {
      lineStart_ = at + 1;
      return true;
    }
  }
  if (afterSoftReturn_) {
    afterSoftReturn_ = false;
    if (c == kLf) {
      EndLine(softReturnAt_, at + 1);
      return !Full();
    }
    // The 0x8D before was the letter; it is in the line already.
  }
  if (c == kSoftReturn) {
    afterSoftReturn_ = true;
    softReturnAt_ = at;
    return true;
  }
  EndLine(at, at + 1);
  afterCr_ = c == kCr;
  return !Full();
}

void MemoLineSplitter::EndLine(std::size_t end, std::size_t next) {
  constexpr auto kLimit = static_cast<std::size_t>(kMaxMemoLineLength);
  const bool cut = lineOverLong_ || end - lineStart_ > kLimit;
  const std::size_t kept = cut ? kLimit : end - lineStart_;
  lines_.spans_.push_back(
      {static_cast<std::uint32_t>(lineStart_), static_cast<std::uint32_t>(lineStart_ + kept)});
  lines_.cutLine_ = lines_.cutLine_ || cut;
  cutInPiece_ = cutInPiece_ || cut;
  lineStart_ = next;
  lineOverLong_ = false;
}

void MemoLineSplitter::DropRest(std::string_view bytes) {
  if (afterCr_ && !bytes.empty() && bytes.front() == kLf) bytes.remove_prefix(1);
  afterCr_ = afterSoftReturn_ = false;
  if (!bytes.empty()) lines_.droppedLines_ = true;
}

// Only over-long lines leave bytes that no line needs. They are rare, so moving the
// lines of the piece down where they happen costs little, and keeps the buffer to about
// what the lines hold.
void MemoLineSplitter::Compact(std::size_t firstSpan, std::size_t pieceLineStart) {
  std::string& bytes = lines_.bytes_;
  std::size_t to = pieceLineStart;
  for (std::size_t i = firstSpan; i < lines_.spans_.size(); ++i) {
    MemoTextLines::Span& span = lines_.spans_[i];
    const std::size_t length = span.End - span.Begin;
    std::memmove(bytes.data() + to, bytes.data() + span.Begin, length);
    span = {static_cast<std::uint32_t>(to), static_cast<std::uint32_t>(to + length)};
    to += length;
  }
  const std::size_t held = bytes.size() - lineStart_;
  const std::size_t keep = std::min<std::size_t>(held, kMaxMemoLineLength + 1u);
  lineOverLong_ = lineOverLong_ || held > keep;
  std::memmove(bytes.data() + to, bytes.data() + lineStart_, keep);
  if (afterSoftReturn_) softReturnAt_ = softReturnAt_ - lineStart_ + to;
  lineStart_ = to;
  bytes.resize(to + keep);
}

void MemoLineSplitter::End() {
  afterCr_ = afterSoftReturn_ = false;  // a last 0x8D is the letter
  if (!Full() && lines_.bytes_.size() > lineStart_) EndLine(lines_.bytes_.size(), lines_.bytes_.size());
}

MemoLines MemoLineSplitter::Finish() {
  End();
  MemoLines lines = lines_.ToLines();
  Restart();
  return lines;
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
