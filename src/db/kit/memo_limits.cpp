#include "db/kit/memo_limits.h"

namespace kit {

MemoTextFault CheckMemoLine(std::string_view line) {
  if (line.find_first_of(std::string_view("\x0D\x0A\x1A", 3)) != std::string_view::npos) {
    return MemoTextFault::kLineEndInLine;
  }
  if (line.size() > static_cast<std::size_t>(kMaxMemoLineLength)) return MemoTextFault::kLineTooLong;
  return MemoTextFault::kNone;
}

MemoTextCheck CheckMemoText(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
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
