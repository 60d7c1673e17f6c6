// The lines a judge's comments are stored and printed as.
#include "judging/judge_rec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JudgeRec, CommentsAreStoredLineByLineWithoutAnEmptyLineAfterTheLastLineEnd) {
  struct Case {
    std::string Comments;
    std::vector<std::string> Lines;
  };
  const Case cases[] = {
      {"", {}},
      {"Malty", {"Malty"}},
      {"Malty\r\nHoppy", {"Malty", "Hoppy"}},
      {"Malty\r\nHoppy\r\n", {"Malty", "Hoppy"}},  // as typed with a last Enter, or loaded
      {"Malty\nHoppy\rDry", {"Malty", "Hoppy", "Dry"}},
      {"Malty\r\n\r\n", {"Malty", ""}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    TJudgeRec rec;
    rec.SetComments(c.Comments);
    EXPECT_EQ(rec.CommentLines(), c.Lines) << c.Comments;
  }
}

}  // namespace
