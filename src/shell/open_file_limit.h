// The process's limit of open files, raised at start-up: QUAF keeps its four tables
// with their three memo files and seven indexes open for the whole run, beside the
// history, help and exchange files.
#pragma once

#include <cstdint>

// The open-file limit QUAF wants: max(current, min(255, hard)); it never lowers the
// current limit and never asks for more than the hard limit allows.
std::uint64_t WantedOpenFileLimit(std::uint64_t current, std::uint64_t hard);

// Sets the soft limit of open files to WantedOpenFileLimit of the current soft and
// hard limits. Returns the soft limit in force afterwards; a limit that cannot be
// read or raised is left as it is (that is not an error).
std::uint64_t RaiseOpenFileLimit();
