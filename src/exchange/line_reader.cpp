#include "exchange/line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kEndMark = '\x1a';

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
    const char* at = start;
    while (at != stop && *at != '\r' && *at != '\n' && *at != kEndMark) ++at;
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
