// The kit's file system calls replaced for one test: calls that take less than asked
// or nothing at all, and a process that ends at its Nth call that changes a file, as
// one killed at that moment would.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "db/kit/file_io.h"

namespace kit::testing {

// Puts `calls` in place of the kit's file system calls until it goes, then the
// system's own again.
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls) { KitFileCalls = calls; }
  ~ScopedFileCalls() { KitFileCalls = SystemFileCalls(); }
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;
};

// The exit status of a process that EndProcessAtFileCall ended.
inline constexpr int kEndedAtFileCall = 77;

// From now on, the process ends with kEndedAtFileCall (without running anything
// more, as a killed one) at its `n`th file call through KitFileCalls, before that
// call is made. Meant for a forked child.
void EndProcessAtFileCall(int n);

}  // namespace kit::testing
