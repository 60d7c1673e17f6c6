/*
 * Checks the lines of a memo text and words the result as a message. Checking stops at the first
 * fault, whose line number, counted from 1, goes into the message for a bad line.
 */
#include "db/kit/memo_limits.h"

namespace kit {

// A 0x1A inside a line would end the stored text early when MemoFile scans it. Characters are
// checked before length, so a line with both faults reports the character.
MemoTextFault CheckMemoLine(std::string_view line) {
  // One memchr a byte value (vectorised in the C library) beats a loop over the
  // characters here; bulk writes check every line.
  for (char c : {'\x0D', '\x0A', '\x1A'}) {
    if (line.find(c) != std::string_view::npos) return MemoTextFault::kLineEndInLine;
  }
  if (line.size() > static_cast<std::size_t>(kMaxMemoLineLength)) return MemoTextFault::kLineTooLong;
  return MemoTextFault::kNone;
}

MemoTextCheck CheckMemoText(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Exactly MaxLines lines pass; a fault in an earlier line is reported before the surplus.
    if (i == static_cast<std::size_t>(MaxLines)) return {MemoTextFault::kTooManyLines, MaxLines + 1};
    MemoTextFault fault = CheckMemoLine(lines[i]);
    if (fault != MemoTextFault::kNone) return {fault, static_cast<int>(i) + 1};
  }
  return {};
}

std::string DescribeMemoTextCheck(const MemoTextCheck& check) {
  std::string line = "Line " + std::to_string(check.Line);
  switch (check.Fault) {
    case MemoTextFault::kNone:
      return "";
    case MemoTextFault::kLineEndInLine:
      return line + " holds a control character (CR, LF or ^Z).";
    case MemoTextFault::kLineTooLong:
      return line + " is longer than " + std::to_string(kMaxMemoLineLength) + " characters.";
    case MemoTextFault::kTooManyLines:
      return "The text has more than " + std::to_string(MaxLines) + " lines.";
  }
  return "";
}

}  // namespace kit
