// The printer that writes to a path: QUAF_PRINTER, or QUAFPRN.TXT in the data
// directory when neither it nor a spooler is there.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/printer_destinations.h"
#include "app/quaf_files.h"

namespace {

// Closes a descriptor when the job is done with it.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now; the errno of a failed close, else 0.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all of `bytes` to the non-blocking `fd`, waiting while it takes no more
// until `deadline`. 0 when all went, ETIMEDOUT when time ran out, else the errno.
int WriteAll(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) return errno;
    if (std::chrono::steady_clock::now() >= deadline) return ETIMEDOUT;
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, MillisLeft(deadline));
  }
  return 0;
}

class TPathPrinter : public TPrinter {
 public:
  TPathPrinter(std::string path, std::chrono::milliseconds patience)
      : path_(std::move(path)), patience_(patience) {}

  PrintOutcome Deliver(std::string_view /*title*/, std::string_view report) override {
    // A printer setting that names a table, an index or a program would append
    // the report into the recipe book's own data.
    if (HoldsQuafData(path_)) return PrintFailure(path_ + " is one of QUAF's own files.");
    auto deadline = std::chrono::steady_clock::now() + patience_;
    // Non-blocking, so neither opening a pipe nor a device that takes nothing can
    // hang the program; never the controlling terminal.
    TDescriptor fd(
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.Get() < 0) return SystemFailure(errno);
    if (::isatty(fd.Get())) return PrintFailure(path_ + " is a terminal.");
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return SystemFailure(errno);
    bool file = S_ISREG(info.st_mode);
    std::string text = file ? PrinterUtf8(report) : std::string(report);
    int error = WriteAll(fd.Get(), text, deadline);
    if (error != 0 && file) {
      // A file keeps no part of a report that did not go in whole, as far as it lets us.
      int ignored = ::ftruncate(fd.Get(), info.st_size);
      (void)ignored;
    }
    if (error == 0) error = fd.Close();
    if (error == ETIMEDOUT)
      return PrintFailure(path_ + " did not take the report within " + PatienceText(patience_) + ".");
    if (error != 0) return SystemFailure(error);
    return PrintOutcome{true, file ? "Report appended to " + path_ + "." : ""};
  }

 private:
  PrintOutcome SystemFailure(int error) const {
    return PrintFailure(path_ + ": " + std::strerror(error) + ".");
  }

  std::string path_;
  std::chrono::milliseconds patience_;
};

}  // namespace

std::unique_ptr<TPrinter> MakePathPrinter(std::string path, std::chrono::milliseconds patience) {
  return std::make_unique<TPathPrinter>(std::move(path), patience);
}
