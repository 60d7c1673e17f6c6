// Fixtures shared by the memo tests: memo file images built byte by byte, and a check
// that an operation fails with a given kit error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "db/kit/memo_file.h"
#include "scratch_dir.h"

namespace memo_fixture {

// A 512-byte memo header block holding `nextFree` at offset 0, the rest zero.
std::string Header(std::uint32_t nextFree);
// The 513-byte file a new table's memo starts as: Header(1) and one 0x1A.
std::string NewMemoFile();
// `bytes` followed by zero bytes up to a multiple of 512.
std::string PadToBlock(std::string bytes);

// Writes `bytes` as `name` in `dir` and opens it (fatal halting on: a failure throws).
std::unique_ptr<kit::MemoFile> OpenMemo(const ScratchDir& dir, const std::string& name,
                                        const std::string& bytes, bool dbase4Texts = false);

// Runs `operation` with fatal halting on and returns the number of the FatalError it
// threw (0 when none), after checking that DBFError holds the same number and that the
// message contains `messagePart`.
int KitError(const std::function<void()>& operation, const std::string& messagePart = "");

}  // namespace memo_fixture
