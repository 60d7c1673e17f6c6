// Tastings stored and loaded through the judging sheet, driven with keys: the first
// tasting of an entry, its record and comments byte for byte, comments loaded,
// kept, cleared and cut, Cancel writing nothing, an undated tasting saved again,
// and the hundredth tasting refused.
#include "judging/tastings.h"

#include "app/text_utils.h"
#include "controls/list_dialog.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/kit/work_area.h"
#include "db/open_quaf.h"
#include "db/records.h"
#include "framework/terminal/keys.h"
#include "judging/judge_list.h"
#include "judging_test_support.h"

namespace {

// The tasting table's record of tasting `number` of the fixture's entry as stored:
// deletion flag, ID_LOG, NUM_TASTE, NAM_JUDGE, DTE_TASTE (YYYYMMDD or blanks), the
// eight scores in their widths, TXT_NOTES (the block, blanks for none).
std::string Record(std::int32_t number, const std::string& judge, const std::string& stored,
                   const std::array<std::int32_t, 8>& scores, std::int32_t block) {
  const int widths[] = {1, 1, 1, 2, 1, 1, 1, 2};
  std::string record = " " + kit::SInteger(kEntry, 5) + kit::SInteger(number, 2) + Fill(judge, 25) + stored;
  for (std::size_t i = 0; i < 8; ++i) record += kit::SInteger(scores[i], widths[i]);
  return record + (block == 0 ? std::string(10, ' ') : kit::SInteger(block, 10));
}

const std::array<std::int32_t, 8> kOnes{1, 1, 1, 1, 1, 1, 1, 1};

class Tastings : public JudgingTest {
 protected:
  // The comments the running sheet shows.
  std::string SheetComments() const {
    TJudgeRec shown;
    Sheet()->GetData(&shown);
    return shown.Comments();
  }
  // Tabs from the judge's name to the comments.
  void TabToComments() {
    for (int i = 0; i < 10; ++i) terminal.AddKey(kbTab);
  }
  // Ends the sheet with OK from the comments (Tab onto OK, Enter).
  void OkFromComments() { terminal.AddKey(kbTab).AddKey(kbEnter); }
};

TEST_F(Tastings, TheFirstTastingOfAnEntryOpensTheSheetAtOnceAndOkStoresNumberOne) {
  AddCheck([&] {
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->Title, "Recipe Judging");
  });
  terminal.AddText("Ann").AddKey(kbTab).AddText("03291996").AddKey(kbTab);
  terminal.AddKey(kbUp);  // clarity 2
  for (int i = 0; i < 8; ++i) terminal.AddKey(kbTab);
  terminal.AddText("Malty").AddKey(kbEnter).AddText("Hoppy");
  OkFromComments();
  JudgeListDialog(kEntry);
  EXPECT_EQ(TastingRecord(2), Record(1, "Ann", "19960329", {2, 1, 1, 1, 1, 1, 1, 1}, 1));
  EXPECT_EQ(CommentsMemo(1), "Malty\r\nHoppy\r\n\x1A");
}

TEST_F(Tastings, CancelOnTheFirstTastingStoresNothing) {
  const std::string before = TastingFiles();
  kit::Select(dbQUAFLOG);
  terminal.AddText("Ann").AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_EQ(TastingFiles(), before);
  EXPECT_EQ(kit::CurrentAreaNumber(), dbQUAFLOG);
}

TEST_F(Tastings, CommentsComeBackLineByLineStayWhenUnchangedAndGoWhenCleared) {
  AddTasting(Tasting(1, "03/29/1996", "Ann", {"Malty", "Hoppy"}));
  const std::string memoFile = ReadBytes(dir / "QUAFTST.DBT");
  // Edit 1: the judge's name changes, the comments do not: the memo is not written again.
  terminal.AddEvent(CommandEvent(tldEdit));
  AddCheck([&] { EXPECT_EQ(SheetComments(), "Malty\r\nHoppy\r\n"); });
  terminal.AddKey(kbEnd).AddText("e");
  TabToComments();
  OkFromComments();
  AddCheck([&] {
    EXPECT_EQ(TastingRecord(2), Record(1, "Anne", "19960329", kOnes, 1));
    EXPECT_EQ(ReadBytes(dir / "QUAFTST.DBT"), memoFile);
  });
  // Edit 2: every line of the comments deleted: the tasting keeps no memo.
  terminal.AddEvent(CommandEvent(tldEdit));
  TabToComments();
  terminal.AddKey(kbCtrlY).AddKey(kbCtrlY).AddKey(kbCtrlY);
  OkFromComments();
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_EQ(TastingRecord(2), Record(1, "Anne", "19960329", kOnes, 0));
}

TEST_F(Tastings, CancelOnAnEditedTastingLeavesItsBytesAsTheyWere) {
  AddTasting(Tasting(1, "03/29/1996", "Ann", {"Malty"}));
  const std::string before = TastingFiles();
  terminal.AddEvent(CommandEvent(tldEdit));
  terminal.AddText("Bob").AddKey(kbTab).AddKey(kbTab).AddKey(kbUp);
  TabToComments();
  terminal.AddText("more");
  terminal.AddKey(kbEsc);  // the sheet
  terminal.AddKey(kbEsc);  // the list
  JudgeListDialog(kEntry);
  EXPECT_EQ(TastingFiles(), before);
}

TEST_F(Tastings, AnUndatedTastingCanBeEditedAndSavedAgainHoweverItsEmptyDateIsStored) {
  const std::string forms[] = {"        ", "00000000"};
  for (int i = 0; i < 2; ++i) {
    AddTasting(Tasting(i + 1, "", "Ann"));
    CloseQUAF();
    std::string table = ReadBytes(dir / "QUAFTST.DBF");
    table.replace(449 + 61 * static_cast<std::size_t>(i + 1) + 33, 8, forms[i]);
    WriteBytes(dir / "QUAFTST.DBF", table);
    OpenQUAF();
    if (i == 1) terminal.AddKey(kbDown);  // the second line
    terminal.AddEvent(CommandEvent(tldEdit));
    terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbUp);  // through the date, clarity 2
    for (int tab = 0; tab < 8; ++tab) terminal.AddKey(kbTab);
    OkFromComments();
    terminal.AddKey(kbEsc);
    JudgeListDialog(kEntry);
    EXPECT_TRUE(terminal.ScriptDone()) << forms[i];
    EXPECT_EQ(TastingRecord(i + 2), Record(i + 1, "Ann", "        ", {2, 1, 1, 1, 1, 1, 1, 1}, 0))
        << forms[i];
  }
}

TEST_F(Tastings, CommentsLongerThanTheSheetHoldsLoadCutAndStayStoredUnlessChanged) {
  // 20 lines of 250: 16 whole lines (4,032 characters) fit the 4,096 of the sheet.
  const std::string line(250, 'c');
  AddTasting(Tasting(1, "", "Ann", std::vector<std::string>(20, line)));
  const std::string stored = CommentsMemo(1);
  std::string cut;
  for (int i = 0; i < 16; ++i) cut += line + "\r\n";
  terminal.AddEvent(CommandEvent(tldEdit));
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);  // the notice
  AddCheck([&] { EXPECT_EQ(SheetComments(), cut); });
  terminal.AddKey(kbEnter);  // OK, comments unchanged
  terminal.AddEvent(CommandEvent(tldEdit));
  terminal.AddKey(kbEnter);
  TabToComments();
  terminal.AddKey(kbCtrlY);  // the first line deleted
  OkFromComments();
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_TRUE(
      ShowsWords(app->Shots.at(0),
                 "The comments are too long to edit here; they are shown cut and will not be changed."))
      << app->Shots.at(0);
  EXPECT_EQ(CommentsMemo(1), stored);
  const std::string record = TastingRecord(2);
  const std::int32_t block = std::stoi(record.substr(51, 10));
  EXPECT_GT(block, 1);
  std::string kept;
  for (int i = 0; i < 15; ++i) kept += line + "\r\n";
  EXPECT_EQ(CommentsMemo(block), kept + "\x1A");
}

TEST_F(Tastings, ALineLongerThanTheKitReadsIsShownCutAndKept) {
  // Another program's comments: one line of 302 characters, of which 253 are read.
  AddTasting(Tasting(1, "", "Ann", {std::string(150, 'a'), std::string(150, 'b')}));
  CloseQUAF();
  std::string memos = ReadBytes(dir / "QUAFTST.DBT");
  memos.replace(512 + 150, 2, "  ");
  WriteBytes(dir / "QUAFTST.DBT", memos);
  OpenQUAF();
  const std::string stored = CommentsMemo(1);
  terminal.AddEvent(CommandEvent(tldEdit));
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);  // the notice
  AddCheck(
      [&] { EXPECT_EQ(SheetComments(), std::string(150, 'a') + "  " + std::string(101, 'b') + "\r\n"); });
  terminal.AddKey(kbEnter);  // OK
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_TRUE(ShowsWords(app->Shots.at(0), "The comments are too long to edit here;")) << app->Shots.at(0);
  EXPECT_EQ(TastingRecord(2).substr(51), kit::SInteger(1, 10));
  EXPECT_EQ(CommentsMemo(1), stored);
}

TEST_F(Tastings, AHundredthTastingIsRefusedBeforeTheSheetOpens) {
  AddTasting(Tasting(99, "03/29/1996", "Ann"));
  const std::string before = TastingFiles();
  terminal.AddEvent(CommandEvent(tldAdd));
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);
  AddCheck([&] { EXPECT_EQ(Sheet(), nullptr); });
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_TRUE(ShowsWords(app->Shots.at(0), "This batch already has 99 tastings.")) << app->Shots.at(0);
  EXPECT_EQ(TastingFiles(), before);
}

TEST_F(Tastings, NothingHappensForAnEntryNeverSaved) {
  const std::string before = TastingFiles();
  JudgeListDialog(0);
  EXPECT_EQ(TastingFiles(), before);
  EXPECT_TRUE(terminal.ScriptDone());
}

}  // namespace
