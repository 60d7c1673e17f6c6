#include "exchange/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kEndMark = '\x1a';

bool EndsLine(char ch) {
  return ch == '\r' || ch == '\n' || ch == kEndMark;
}

// Whether any of the 8 bytes at `at` is below 0x1B, as CR, LF and 0x1A are.
bool MayEndLine(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return ((word - kOnes * 0x1B) & ~word & kHighs) != 0;
}

// The first CR, LF or 0x1A in [at, stop), or stop. Eight bytes at a time where
// none of them can be one: a file is mostly long runs of text.
const char* FindLineEnd(const char* at, const char* stop) {
  for (;;) {
    while (stop - at >= 8 && !MayEndLine(at)) at += 8;
    const char* part = stop - at >= 8 ? at + 8 : stop;
    for (; at != part; ++at) {
      if (EndsLine(*at)) return at;
    }
    if (at == stop) return stop;
  }
}

}  // namespace

TLineReader::TLineReader(int fd, std::size_t maxLine) : fd_(fd), maxLine_(maxLine), buffer_(kBufferSize) {}

bool TLineReader::Fill() {
  if (ended_) return false;
  for (;;) {
    const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0) error_ = errno;
      ended_ = true;
      return false;
    }
    next_ = 0;
    end_ = static_cast<std::size_t>(count);
    return true;
  }
}

bool TLineReader::ReadLine(std::string& line, bool& cut) {
  line.clear();
  cut = false;
  bool any = false;  // a character or a line end of this line was seen
  for (;;) {
    if (next_ == end_ && !Fill()) return any;
    if (afterCr_) {
      afterCr_ = false;
      if (buffer_[next_] == '\n') {
        ++next_;
        continue;
      }
    }
    const char* start = buffer_.data() + next_;
    const char* stop = buffer_.data() + end_;
    const char* at = FindLineEnd(start, stop);
    const std::size_t run = static_cast<std::size_t>(at - start);
    if (run > 0) any = true;
    const std::size_t room = maxLine_ - line.size();
    if (run > room) cut = true;
    line.append(start, run < room ? run : room);
    next_ += run;
    if (at == stop) continue;
    ++next_;
    if (*at == kEndMark) {
      ended_ = true;
      next_ = end_;
      return any;
    }
    afterCr_ = *at == '\r';
    return true;
  }
}
