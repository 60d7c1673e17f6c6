// The limits of a memo text and the checks that tell beforehand whether a text can be
// stored unchanged. Callers that store user text (editors, import, converter) run these
// first and tell the user, so that a user's text never reaches a fatal stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Lines a memo text holds; reading keeps no more, writing refuses more.
inline constexpr int MaxLines = 1024;

// Characters a read line delivers; writing refuses longer lines, which would come back cut.
inline constexpr int kMaxMemoLineLength = 253;

// Why a text cannot be stored unchanged.
enum class MemoTextFault {
  kNone,
  kLineEndInLine,  // the line holds CR (0x0D), LF (0x0A) or the end mark 0x1A
  kLineTooLong,    // the line has more than kMaxMemoLineLength characters
  kTooManyLines,   // the text has more than MaxLines lines
};

// The outcome of checking a whole text: the first fault and the 1-based number of the
// line it concerns (for kTooManyLines the first line beyond the limit; 0 with kNone).
struct MemoTextCheck {
  MemoTextFault Fault = MemoTextFault::kNone;
  int Line = 0;
  bool Ok() const { return Fault == MemoTextFault::kNone; }
};

// Whether one line can be stored and read back unchanged.
MemoTextFault CheckMemoLine(std::string_view line);

// Whether the lines can be stored as one memo text and read back unchanged.
MemoTextCheck CheckMemoText(const std::vector<std::string>& lines);

// A sentence saying what is wrong, for messages ("Line 3 is longer than 253 characters.");
// empty for a text without fault.
std::string DescribeMemoTextCheck(const MemoTextCheck& check);

}  // namespace kit
