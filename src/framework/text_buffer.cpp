/*
 * Keeps the text as one array with a movable gap, so a text position at or past the gap is found
 * by adding the gap's width. Each change goes through Replace, which brings the gap to the edit,
 * overwrites it there and then corrects the total of line breaks and two remembered anchors.
 * LineOf and LinePos start at the nearest anchor or end of the text, walk from there and store
 * their answer as the new anchor, so even these const calls write shared state. The line, column
 * and word functions scan the text afresh and hold nothing between calls.
 */
#include "framework/text_buffer.h"

#include <string.h>  // memrchr

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Upper case for case-blind comparison: ASCII letters and the CP437 letters that
// have both forms in the code page.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int ch = 0; ch < 256; ++ch) table[static_cast<std::size_t>(ch)] = static_cast<unsigned char>(ch);
  for (int ch = 'a'; ch <= 'z'; ++ch)
    table[static_cast<std::size_t>(ch)] = static_cast<unsigned char>(ch - 32);
  // Each pair is a small letter's code and its capital's. Other codes above ASCII keep the
  // identity set first, so they match only themselves.
  constexpr unsigned char kPairs[][2] = {{0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
                                         {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
  for (const auto& pair : kPairs) table[pair[0]] = pair[1];
  return table;
}
constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

unsigned char Upper(char ch) {
  // A plain char may be signed; without the cast, codes from 0x80 up would index before the table.
  return kUpper[static_cast<unsigned char>(ch)];
}

}  // namespace

template <class F>
int TTextBuffer::ForEachChar(int from, int to, F&& visit) const {
  const char* data = data_.data();
  // The clamp makes one of the two loops empty when the range lies wholly on one side of the gap.
  // With the gap at 5, characters 2 to 8 are visited as 2 to 5 and then 5 to 8, shifted by the
  // gap's width.
  int split = std::clamp(gapStart_, from, to);
  for (const char *at = data + from, *end = data + split; at < end; ++at) {
    if (!visit(*at)) return static_cast<int>(at - data);
  }
  int gap = gapEnd_ - gapStart_;
  for (const char *at = data + split + gap, *end = data + to + gap; at < end; ++at) {
    if (!visit(*at)) return static_cast<int>(at - data) - gap;
  }
  return to;
}

const char* TTextBuffer::FindBreak(const char* from, const char* to) {
  // memchr runs far faster than a loop; the CR is only looked for before the LF
  // so that a text without CRs is not searched to its end.
  if (from >= to) return to;
  const void* lf = std::memchr(from, kLf, static_cast<std::size_t>(to - from));
  const char* end = lf != nullptr ? static_cast<const char*>(lf) : to;
  // Searching only in front of the LF also gives the right answer for a CR LF pair: the CR is
  // found, and a break's position is that of its first character.
  const void* cr = end > from ? std::memchr(from, kCr, static_cast<std::size_t>(end - from)) : nullptr;
  return cr != nullptr ? static_cast<const char*>(cr) : end;
}

const char* TTextBuffer::AfterLastBreak(const char* from, const char* to) {
  if (from >= to) return from;
  const void* lf = ::memrchr(from, kLf, static_cast<std::size_t>(to - from));
  const char* start = lf != nullptr ? static_cast<const char*>(lf) + 1 : from;
  // Only a CR after the last LF can begin a later line, so the stretch before that LF needs no
  // second search.
  const void* cr = to > start ? ::memrchr(start, kCr, static_cast<std::size_t>(to - start)) : nullptr;
  return cr != nullptr ? static_cast<const char*>(cr) + 1 : start;
}

TTextBuffer::TTextBuffer(int capacity) : capacity_(std::max(0, capacity)) {}

std::string TTextBuffer::Text(int from, int to) const {
  std::string text;
  text.reserve(static_cast<std::size_t>(to - from));
  // With the gap at 4, Text(2, 7) takes 2 to 4 from the front part and 4 to 7 from the part behind
  // the gap. Either piece may be empty.
  int beforeGap = std::min(to, gapStart_);
  if (from < beforeGap) text.append(data_.data() + from, static_cast<std::size_t>(beforeGap - from));
  int afterGap = std::max(from, gapStart_);
  if (afterGap < to) {
    text.append(data_.data() + afterGap + (gapEnd_ - gapStart_), static_cast<std::size_t>(to - afterGap));
  }
  return text;
}

bool TTextBuffer::Replace(int from, int to, std::string_view text) {
  // Compared as size_t before the narrowing to int below, so an oversized text cannot wrap into a
  // small count.
  if (text.size() > static_cast<std::size_t>(capacity_)) return false;
  int count = static_cast<int>(text.size());
  if (Length() - (to - from) + count > capacity_) return false;
  // The count takes in the character after the change, because an LF there may gain or lose its
  // CR. Putting "x" between a CR and its LF gives 0 before and 1 after, so the total rises by one.
  int oldLocal = CountBreaks(from, std::min(to + 1, Length()));
  // The breaks before an anchor stay as they are unless the change reaches it; one
  // inside the change moves to its start.
  bool after[2];
  for (int i = 0; i < 2; ++i) {
    Anchor& anchor = anchors_[i];
    after[i] = anchor.Pos > from;
    if (after[i] && anchor.Pos <= to) {
      // This must happen before the gap moves and characters vanish, since it counts breaks in the
      // old text.
      anchor = {from, anchor.Line - CountBreaks(from, anchor.Pos)};
      after[i] = false;
    }
  }
  MoveGap(from);
  // Widening the gap is all it takes to erase. Doing so before Reserve lets the new text reuse the
  // erased room.
  gapEnd_ += to - from;
  Reserve(count);
  if (count > 0) std::memcpy(data_.data() + gapStart_, text.data(), text.size());
  gapStart_ += count;
  // Only the new characters and the one after them (whose predecessor changed) can
  // count differently.
  int delta = CountBreaks(from, std::min(from + count + 1, Length())) - oldLocal;
  breaks_ += delta;
  for (int i = 0; i < 2; ++i) {
    Anchor& anchor = anchors_[i];
    if (after[i]) {
      // An anchor past the change also lies past the one extra character counted, so the whole
      // delta applies to it.
      anchor.Pos += count - (to - from);
      anchor.Line += delta;
    } else if (IsPairedLf(anchor.Pos)) {
      // The change joined a CR and an LF around the anchor; step back before the
      // CR, which counts as a break.
      --anchor.Pos;
      --anchor.Line;
    }
  }
  return true;
}

// Shifts only the characters between the old and new gap places; the gap keeps its width. With the
// gap at 2 to 6 and pos 1, the character at index 1 goes to index 5 and the gap becomes 1 to 5.
// Source and target may overlap, hence memmove.
void TTextBuffer::MoveGap(int pos) {
  int gap = gapEnd_ - gapStart_;
  if (pos < gapStart_) {
    int moved = gapStart_ - pos;
    std::memmove(data_.data() + pos + gap, data_.data() + pos, static_cast<std::size_t>(moved));
  } else if (pos > gapStart_) {
    int moved = pos - gapStart_;
    std::memmove(data_.data() + gapStart_, data_.data() + gapEnd_, static_cast<std::size_t>(moved));
  }
  gapStart_ = pos;
  gapEnd_ = pos + gap;
}

void TTextBuffer::Reserve(int extra) {
  if (gapEnd_ - gapStart_ >= extra) return;
  int length = Length();
  int size = static_cast<int>(data_.size());
  // Doubling keeps typing into a large text cheap; the capacity bounds it.
  int newSize = std::min(capacity_, std::max({length + extra, size * 2, 256}));
  std::vector<char> grown(static_cast<std::size_t>(newSize));
  int tail = size - gapEnd_;
  std::copy(data_.begin(), data_.begin() + gapStart_, grown.begin());
  // The part behind the gap goes to the end of the new array, so all the added room falls into the
  // gap. gapEnd_ may change only after this copy has read its old value.
  std::copy(data_.begin() + gapEnd_, data_.end(), grown.begin() + (newSize - tail));
  gapEnd_ = newSize - tail;
  data_ = std::move(grown);
}

// --- Lines.

bool TTextBuffer::IsPairedLf(int pos) const {
  return pos > 0 && pos < Length() && At(pos) == kLf && At(pos - 1) == kCr;
}

int TTextBuffer::OutsidePair(int pos) const {
  return IsPairedLf(pos) ? pos - 1 : pos;
}

int TTextBuffer::CountBreaks(int from, int to) const {
  int count = 0;
  // Looking one character back keeps a pair split by the range from counting twice. In "a\r\nb",
  // [0, 2) makes one break and [2, 4) none, so neighbouring ranges add up to the whole.
  char previous = from > 0 ? At(from - 1) : '\0';
  ForEachChar(from, to, [&count, &previous](char ch) {
    if (ch == kCr || (ch == kLf && previous != kCr)) ++count;
    previous = ch;
    return true;
  });
  return count;
}

int TTextBuffer::LineStart(int pos) const {
  pos = OutsidePair(pos);
  // These scans run over every character of a long line at each keystroke, so they
  // search the parts before and after the gap directly.
  if (pos == 0) return 0;
  const char* head = data_.data();
  if (pos > gapStart_) {
    // Shifted by the gap's width, this pointer can be indexed with text positions for characters
    // behind the gap.
    const char* tail = head + (gapEnd_ - gapStart_);
    const char* start = AfterLastBreak(tail + gapStart_, tail + pos);
    // A result past the first character searched means a break was found; otherwise the line began
    // before the gap and the search goes on in the front part.
    if (start > tail + gapStart_) return static_cast<int>(start - tail);
    pos = gapStart_;
  }
  return static_cast<int>(AfterLastBreak(head, head + pos) - head);
}

int TTextBuffer::LineEnd(int pos) const {
  pos = OutsidePair(pos);
  const char* head = data_.data();
  if (pos < gapStart_) {
    const char* found = FindBreak(head + pos, head + gapStart_);
    if (found != head + gapStart_) return static_cast<int>(found - head);
    pos = gapStart_;
  }
  const char* tail = head + (gapEnd_ - gapStart_);
  if (pos >= Length()) return Length();
  return static_cast<int>(FindBreak(tail + pos, tail + Length()) - tail);
}

int TTextBuffer::NextLine(int pos) const {
  int end = LineEnd(pos);
  // NextChar steps over the whole break: in "ab\r\ncd" the first line ends at 2 and the next
  // starts at 4.
  return end < Length() ? NextChar(end) : end;
}

int TTextBuffer::PrevLine(int pos) const {
  int start = LineStart(pos);
  // One step back from a line's start lands on the break that ends the line before, which belongs
  // to that line.
  return start > 0 ? LineStart(PrevChar(start)) : 0;
}

int TTextBuffer::NextChar(int pos) const {
  int length = Length();
  if (pos >= length) return length;
  return At(pos) == kCr && pos + 1 < length && At(pos + 1) == kLf ? pos + 2 : pos + 1;
}

int TTextBuffer::PrevChar(int pos) const {
  if (pos <= 0) return 0;
  return IsPairedLf(pos - 1) ? pos - 2 : pos - 1;
}

TTextBuffer::Anchor TTextBuffer::NearestToPos(int pos) const {
  Anchor best{0, 0};
  Anchor end{Length(), breaks_};
  if (std::abs(end.Pos - pos) < std::abs(best.Pos - pos)) best = end;
  for (const Anchor& anchor : anchors_) {
    if (std::abs(anchor.Pos - pos) < std::abs(best.Pos - pos)) best = anchor;
  }
  return best;
}

TTextBuffer::Anchor TTextBuffer::NearestToLine(int line) const {
  Anchor best{0, 0};
  Anchor end{LineStart(Length()), breaks_};
  if (std::abs(end.Line - line) < std::abs(best.Line - line)) best = end;
  for (const Anchor& anchor : anchors_) {
    if (std::abs(anchor.Line - line) < std::abs(best.Line - line)) best = anchor;
  }
  return best;
}

int TTextBuffer::LineOf(int pos) const {
  pos = OutsidePair(std::clamp(pos, 0, Length()));
  Anchor from = NearestToPos(pos);
  int line =
      from.Pos <= pos ? from.Line + CountBreaks(from.Pos, pos) : from.Line - CountBreaks(pos, from.Pos);
  anchors_[kLineOfAnchor] = {pos, line};
  return line;
}

int TTextBuffer::LinePos(int line) const {
  line = std::clamp(line, 0, breaks_);
  Anchor from = NearestToLine(line);
  // No break lies between a position and the start of its line, so the count holds.
  int pos = LineStart(from.Pos);
  for (int at = from.Line; at < line; ++at) pos = NextLine(pos);
  for (int at = from.Line; at > line; --at) pos = PrevLine(pos);
  anchors_[kLinePosAnchor] = {pos, line};
  return pos;
}

// --- Columns.

int TTextBuffer::ColumnOf(int pos) const {
  pos = OutsidePair(pos);
  int column = 0;
  ForEachChar(LineStart(pos), pos, [&column](char ch) {
    column = ColumnAfter(ch, column);
    return true;
  });
  return column;
}

int TTextBuffer::PosAtColumn(int lineStart, int column, int* startColumn) const {
  int shown = 0;
  int before = 0;
  // Stops at the character whose right edge passes the column. In "a\tb", column 5 falls within
  // the tab, which runs from 1 to 8, so the answer is position 1 with start column 1. Column 20
  // gives the line's end, 3, with start column 9.
  int pos = ForEachChar(lineStart, LineEnd(lineStart), [&shown, &before, column](char ch) {
    before = shown;
    shown = ColumnAfter(ch, shown);
    return shown <= column;
  });
  if (startColumn != nullptr) *startColumn = shown <= column ? shown : before;
  return pos;
}

// --- Words.

bool TTextBuffer::IsWordChar(char ch) {
  // As a signed char, codes from 0x80 up would be negative and fail the range tests.
  auto code = static_cast<unsigned char>(ch);
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         code == '_' || (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5) || code == 0xE1;
}

int TTextBuffer::NextWord(int pos) const {
  int length = Length();
  while (pos < length && IsWordChar(At(pos))) ++pos;
  while (pos < length && !IsWordChar(At(pos))) ++pos;
  return pos;
}

// Backs over non-word characters first, so from 5 in "foo  bar" it reaches 3 and then the word's
// start, 0.
int TTextBuffer::PrevWord(int pos) const {
  while (pos > 0 && !IsWordChar(At(pos - 1))) --pos;
  return WordStart(pos);
}

int TTextBuffer::WordStart(int pos) const {
  while (pos > 0 && IsWordChar(At(pos - 1))) --pos;
  return pos;
}

int TTextBuffer::WordEnd(int pos) const {
  int length = Length();
  while (pos < length && IsWordChar(At(pos))) ++pos;
  return pos;
}

int TTextBuffer::Find(std::string_view text, int from, bool caseSensitive, bool wholeWords) const {
  int count = static_cast<int>(text.size());
  // Negative when the text sought is longer than the buffer, and then the loop never runs.
  int last = Length() - count;
  if (count == 0 || from < 0) return kNotFound;
  auto same = [caseSensitive](char a, char b) { return caseSensitive ? a == b : Upper(a) == Upper(b); };
  for (int pos = from; pos <= last; ++pos) {
    if (!same(At(pos), text[0])) continue;
    int matched = 1;
    while (matched < count && same(At(pos + matched), text[static_cast<std::size_t>(matched)])) ++matched;
    if (matched < count) continue;
    // Only the characters just outside the match are tested, and either end of the text passes.
    // Seeking "foo" in "foobar foo" rejects 0 because of the "b" and goes on to find 7.
    if (wholeWords &&
        ((pos > 0 && IsWordChar(At(pos - 1))) || (pos + count < Length() && IsWordChar(At(pos + count))))) {
      continue;
    }
    return pos;
  }
  return kNotFound;
}
