// An editor's text as a memo's lines and back, the refusal of texts a memo cannot
// hold, and a text written into the recipe table's memo file and read again.
#include "app/memo_text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../db/kit/scratch_dir.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"

namespace {

using Lines = std::vector<std::string>;

TEST(MemoTextLines, EachLineEndEndsOneLineAndOneMoreFollowsTheLastCharacter) {
  struct Case {
    const char* Name;
    std::string Text;
    Lines Stored;
    std::string ReadBack;
  };
  const Case cases[] = {
      {"empty", "", {""}, ""},
      {"typed lines (CR LF)",
       "Pale Ale\r\nOG 1.048\r\n",
       {"Pale Ale", "OG 1.048", ""},
       "Pale Ale\rOG 1.048\r"},
      {"loaded lines (CR)", "A\rB\r", {"A", "B", ""}, "A\rB\r"},
      {"a Unix file (LF)", "A\nB\n", {"A", "B", ""}, "A\rB\r"},
      {"last line not ended", "A\r\nB", {"A", "B"}, "A\rB\r"},
      {"empty lines kept", "A\r\r\n\nB\r", {"A", "", "", "B", ""}, "A\r\r\rB\r"},
      {"LF CR is two line ends", "A\n\rB", {"A", "", "B"}, "A\r\rB\r"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MemoLinesOfText(c.Text), c.Stored) << c.Name;
    EXPECT_EQ(TextOfMemoLines(c.Stored), c.ReadBack) << c.Name;
    // What was read back reads back the same after another save.
    EXPECT_EQ(TextOfMemoLines(MemoLinesOfText(c.ReadBack)), c.ReadBack) << c.Name;
  }
}

TEST(MemoTextLines, AnEmptyLineBeyondTheLimitAtTheEndIsLeftOutAndOnlyThere) {
  std::string full;
  for (int i = 0; i < kit::MaxLines; ++i) full += "line\r\n";
  EXPECT_EQ(MemoLinesOfText(full).size(), static_cast<std::size_t>(kit::MaxLines));
  EXPECT_EQ(MemoTextRefusal("The recipe text", MemoLinesOfText(full)), "");
  // One more line end makes a real empty line 1025, which is refused.
  EXPECT_EQ(MemoLinesOfText(full + "\r\n").size(), static_cast<std::size_t>(kit::MaxLines) + 2);
  EXPECT_EQ(MemoTextRefusal("The recipe text", MemoLinesOfText(full + "\r\n")),
            "The recipe text cannot be saved: The text has more than 1024 lines.");
  EXPECT_EQ(MemoTextRefusal("The recipe text", MemoLinesOfText(full + "more")),
            "The recipe text cannot be saved: The text has more than 1024 lines.");
}

TEST(MemoTextLines, RefusalsNameTheLimitAndTheFirstLineThatBreaksIt) {
  struct Case {
    std::string Text;
    std::string Refusal;
  };
  const Case cases[] = {
      {"fine\r\n" + std::string(253, 'x'), ""},
      {"fine\r\n" + std::string(254, 'x') + "\r\n" + std::string(300, 'y'),
       "The notes cannot be saved: Line 2 is longer than 253 characters."},
      {"one\r\ntwo\x1A\r\n", "The notes cannot be saved: Line 2 holds a control character (CR, LF or ^Z)."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MemoTextRefusal("The notes", MemoLinesOfText(c.Text)), c.Refusal) << c.Text;
}

// The QUAF tables open in a scratch data directory, the kit's settings put back after.
class MemoTextInTable : public testing::Test {
 protected:
  void SetUp() override {
    QUAFPath = dir.Prefix();
    OpenQUAF();
  }
  void TearDown() override {
    CloseQUAF();
    kit::Select(1);
    kit::Set_Deleted_Off();
    kit::Set_Century_Off();
    QUAFPath.clear();
  }
  ScratchDir dir;
};

TEST_F(MemoTextInTable, WrittenLinesReadBackFromTheRecipeMemoFile) {
  kit::Select(dbQUAFRCP);
  kit::ClearRecord();
  QUAFRCP._ID_RCP = 1;
  WriteMemoLines(QUAFRCP._TXT_RCP, {"Mash at 152", "", "Boil 60", ""});
  EXPECT_NE(QUAFRCP._TXT_RCP.Block, 0);
  kit::Append();
  kit::ClearRecord();
  kit::Go(2);
  EXPECT_EQ(ReadMemoLines(QUAFRCP._TXT_RCP), (Lines{"Mash at 152", "", "Boil 60", ""}));
  // An empty text leaves no memo at all.
  WriteMemoLines(QUAFRCP._TXT_RCP, {""});
  EXPECT_EQ(QUAFRCP._TXT_RCP.Block, 0);
  EXPECT_EQ(ReadMemoLines(QUAFRCP._TXT_RCP), Lines{});
}

}  // namespace
