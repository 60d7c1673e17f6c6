/*
 * Swaps the kit's file calls for versions that count down and then pass the call on to the system,
 * so that a process can be ended at a chosen call.
 */
#include "file_calls_support.h"

#include <unistd.h>

namespace kit::testing {

namespace {

int gCallsLeft = 0;
const FileCalls gSystem = SystemFileCalls();

void Count() {
  // With a count of 3, two calls go through and the third ends the process; a start of 0 or less
  // counts away from zero.
  if (--gCallsLeft == 0) _exit(kEndedAtFileCall);
}

}  // namespace

void EndProcessAtFileCall(int n) {
  gCallsLeft = n;
  KitFileCalls = {
      [](const char* path, int flags, mode_t mode) { return Count(), gSystem.Open(path, flags, mode); },
      [](int fd, const void* data, std::size_t size, off_t offset) {
        return Count(), gSystem.Pwrite(fd, data, size, offset);
      },
      [](int fd, const iovec* parts, int count, off_t offset) {
        return Count(), gSystem.Pwritev(fd, parts, count, offset);
      },
      [](int fd) { return Count(), gSystem.Fsync(fd); },
      [](const char* from, const char* to) { return Count(), gSystem.Rename(from, to); },
      [](const char* path) { return Count(), gSystem.Unlink(path); },
      [](int fd, off_t length) { return Count(), gSystem.Ftruncate(fd, length); },
  };
}

}  // namespace kit::testing
