// The judging list: one line per tasting in the text order of the dates (same-day
// tastings each listed), a line refreshed after its tasting is edited, Add and
// Delete through the tasting table, and tastings gone from the table.
#include "judging/judge_list.h"

#include "app/text_utils.h"
#include "controls/list_dialog.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "framework/terminal/keys.h"
#include "judging/tastings.h"
#include "judging_test_support.h"

namespace {

// The tests queue keys, commands, checks and snapshots first and then call JudgeListDialog, which
// plays them while it is open. The closing Esc ends it, and app->Shots holds the snapshots in the
// order they were queued.
class JudgeList : public JudgingTest {
 protected:
  void SetUp() override {
    JudgingTest::SetUp();
    // Ann's tasting has the earliest date but the greatest text, since the month is compared
    // first; Bob and Cy share a day.
    AddTasting(Tasting(1, "12/01/1995", "Ann"));
    AddTasting(Tasting(2, "01/05/1996", "Bob"));
    AddTasting(Tasting(3, "01/05/1996", "Cy"));
  }
  // The list dialog: 54 x 11, centred on the desktop.
  void SnapshotList() { AddSnapshot(13, 7, 66, 17); }
  // The four rows of the list's lines.
  void SnapshotLines() { AddSnapshot(15, 10, 50, 13); }
  // Marks tasting `number` deleted behind the list's back.
  static void Vanish(std::int32_t number) {
    // DeleteRec takes no number: it acts on the record that FindTasting has just made current, so
    // the tasting must exist.
    FindTasting(kEntry, number);
    kit::DeleteRec();
  }
  static bool Stored(std::int32_t number) { return FindTasting(kEntry, number); }
};

// "01/05/1996" sorts before "12/01/1995" as text, so Ann comes last although her tasting is a year
// older.
TEST_F(JudgeList, ListsEveryTastingInTheTextOrderOfItsDate) {
  SnapshotList();
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_EQ(app->Shots[0], Pic(R"(
╔═[■]═══════════ Judging Maintenance ════════════════╗
║                                                    ║
║ Judge Date    Judge                       Add ▄    ║
║ 01/05/1996 Bob                      ▲    ▀▀▀▀▀▀    ║
║ 01/05/1996 Cy                       ■     Edit ▄   ║
║ 12/01/1995 Ann                      ▒    ▀▀▀▀▀▀▀   ║
║                                     ▼     Delete ▄ ║
║                                          ▀▀▀▀▀▀▀▀▀ ║
║  Ok▄  Cancel▄                                      ║
║  ▀▀▀  ▀▀▀▀▀▀▀                                      ║
╚════════════════════════════════════════════════════╝)"));
}

TEST_F(JudgeList, AnEditedTastingsLineTakesItsNewDateAndJudgeAndPlace) {
  terminal.AddKey(kbCtrlPgDn);  // Ann's line
  terminal.AddEvent(CommandEvent(tldEdit));
  terminal.AddText("Anne").AddKey(kbTab).AddText("02011996");
  terminal.AddKey(kbEnter);
  SnapshotLines();
  // Checked while the dialog is still the desktop's current view, so before the Esc. "02/01/1996"
  // still sorts after both "01/05/1996" lines, which keeps the edited line at index 2.
  AddCheck([&] { EXPECT_EQ(static_cast<TSortedListDialog*>(desktop->Current())->LB->Focused, 2); });
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_EQ(app->Shots[0], Pic(R"(
01/05/1996 Bob                      
01/05/1996 Cy                       
02/01/1996 Anne                     
                                    )"));
}

// Three tastings are stored, so the new one gets number 4. It lands after Bob and Cy and pushes
// Ann to the fourth row.
TEST_F(JudgeList, AddStoresTheNextNumberAndListsItBesideTheSameDay) {
  terminal.AddEvent(CommandEvent(tldAdd));
  terminal.AddText("Dee").AddKey(kbTab).AddText("01051996").AddKey(kbEnter);
  SnapshotLines();
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_EQ(app->Shots[0], Pic(R"(
01/05/1996 Bob                      
01/05/1996 Cy                       
01/05/1996 Dee                      
12/01/1995 Ann                      )"));
  // An assertion that stops the test, because the next line reads the record this lookup loads.
  ASSERT_TRUE(FindTasting(kEntry, 4));
  EXPECT_EQ(QUAFTST._NAM_JUDGE.View(), Fill("Dee", 25));
}

TEST_F(JudgeList, DeleteAsksThenMarksTheTastingDeleted) {
  terminal.AddKey(kbDown);  // Cy's line
  terminal.AddEvent(CommandEvent(tldDelete));
  // Taken while the question is still open; the Enter after it answers Yes.
  AddSnapshot(0, 0, 79, 24);
  terminal.AddKey(kbEnter);  // Yes
  SnapshotLines();
  terminal.AddKey(kbEsc);
  JudgeListDialog(kEntry);
  EXPECT_TRUE(ShowsWords(app->Shots[0], "Delete: 01/05/1996 Cy")) << app->Shots[0];
  EXPECT_EQ(app->Shots[1], Pic(R"(
01/05/1996 Bob                      
12/01/1995 Ann                      
                                    
                                    )"));
  EXPECT_FALSE(Stored(3));
  EXPECT_TRUE(Stored(1) && Stored(2));
  // Deleting only marks: tasting 3 is no longer found by its number, yet the record can still be
  // read and starts with "*".
  EXPECT_EQ(TastingRecord(4).substr(0, 1), "*");
}

TEST_F(JudgeList, ATastingGoneFromTheTableIsSaidSoAndItsLineLeaves) {
  struct Case {
    std::uint16_t Command;
    std::vector<std::uint16_t> Answers;  // the keys that answer the boxes shown
  };
  // Edit shows one box, the message. Delete first asks its question, so it shows two, and the
  // message is the shot at Answers.size() - 1: 0 for Edit, 1 for Delete.
  for (const Case& c : {Case{tldEdit, {kbEnter}}, Case{tldDelete, {kbEnter, kbEnter}}}) {
    terminal.AddKey(kbDown);  // Cy's line
    // Queued as a step so that the tasting goes after the list was built with its line, and before
    // the command reaches it.
    AddCheck([] { Vanish(3); });
    terminal.AddEvent(CommandEvent(c.Command));
    for (std::uint16_t key : c.Answers) {
      AddSnapshot(0, 0, 79, 24);
      terminal.AddKey(key);
    }
    AddCheck([&] { EXPECT_EQ(Sheet(), nullptr); });
    SnapshotLines();
    terminal.AddKey(kbEsc);
    // The snapshots queued above are taken only when the dialog runs, so clearing here drops just
    // the previous round's shots and the indexes start at 0 again.
    app->Shots.clear();
    JudgeListDialog(kEntry);
    EXPECT_TRUE(ShowsWords(app->Shots.at(c.Answers.size() - 1), "Judge record not found!"))
        << app->Shots.at(c.Answers.size() - 1);
    EXPECT_EQ(app->Shots.back(), Pic(R"(
01/05/1996 Bob                      
12/01/1995 Ann                      
                                    
                                    )"));
    // Puts Cy's tasting back, since the next round needs the same three lines.
    AddTasting(Tasting(3, "01/05/1996", "Cy"));
  }
}

}  // namespace
