/*
 * Runs CheckMemoText over texts at the limits, just past them and with forbidden characters, and
 * checks that the fault, its line, Ok and the description agree.
 */
#include "db/kit/memo_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MemoLimits, CheckNamesTheFirstFaultAndItsLine) {
  using kit::MemoTextFault;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    MemoTextFault fault;
    // Lines count from 1, and 0 goes with a text without fault. For too many lines it is the first
    // one over the limit, 1025.
    int line;
  } cases[] = {
      {"empty text", {}, MemoTextFault::kNone, 0},
      {"full text", std::vector<std::string>(1024, std::string(253, 'x')), MemoTextFault::kNone, 0},
      {"CR in line 2", {"a", "b\rc"}, MemoTextFault::kLineEndInLine, 2},
      {"LF", {"\n"}, MemoTextFault::kLineEndInLine, 1},
      {"end mark", {"a", "b", "\x1A"}, MemoTextFault::kLineEndInLine, 3},
      {"soft return and other bytes are text",
       {"caf\x8D", std::string("\0\x1B\xFF", 3)},
       MemoTextFault::kNone,
       0},
      {"254 characters", {std::string(254, 'x')}, MemoTextFault::kLineTooLong, 1},
      {"first fault wins", {std::string(254, 'x'), "\r"}, MemoTextFault::kLineTooLong, 1},
      {"1025 lines", std::vector<std::string>(1025, ""), MemoTextFault::kTooManyLines, 1025},
  };
  for (const Case& c : cases) {
    kit::MemoTextCheck check = kit::CheckMemoText(c.lines);
    EXPECT_EQ(check.Fault, c.fault) << c.name;
    EXPECT_EQ(check.Line, c.line) << c.name;
    EXPECT_EQ(check.Ok(), c.fault == MemoTextFault::kNone) << c.name;
    // The description is empty just when the text is accepted, so a fault without a message fails
    // here.
    EXPECT_EQ(kit::DescribeMemoTextCheck(check).empty(), check.Ok()) << c.name;
  }
  EXPECT_EQ(kit::DescribeMemoTextCheck({MemoTextFault::kLineTooLong, 7}),
            "Line 7 is longer than 253 characters.");
}
