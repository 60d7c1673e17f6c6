// The log window in the running program: a new entry typed and saved, reopened from
// its recipe and from the menu, the alcohol line, deletion with its cascade, the
// close questions, saves that cannot find their entry or recipe, and the Tools
// commands as log windows come and go.
#include "brewlog/log_window.h"

#include "../app/stand_in_windows.h"
#include "app/quaf_commands.h"
#include "app/text_utils.h"
#include "app/window_commands.h"
#include "brewlog/log_list.h"
#include "brewlog/open_log.h"
#include "brewlog_test_support.h"
#include "controls/tpz_memo.h"
#include "db/cascade.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/message_box.h"
#include "view_test_support.h"

namespace {

using LogWindow = BrewLogTest;

// Both texts are compared with what the screen showed, so they have to match the program's wording
// to the letter. A negative check such as EverSaid(kSaveQuestion) being false would pass for
// nothing if the wording drifted.
constexpr const char* kSaveQuestion = "Save Log Entry?";
constexpr const char* kSaved = "Log Entry has been saved";

// Keys, events, snapshots and actions are queued in the order written and take effect inside Play,
// which returns once Alt-X has quit the program. Checks on app->Snapshots or on the files' final
// bytes therefore stand after Play, while checks on a window that is still open go into an action
// at the right place in the queue.
TEST_F(LogWindow, ANewEntryTypedAndSavedIsStoredUnderTheFirstIdentifier) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddAction([] { OpenRecipeLog(1); });  // no entries yet: a new entry at once
  AddSnapshot();
  // Dates are typed as eight digits, month first, and the field supplies the slashes: 01051996
  // shows as 01/05/1996. Tab goes across the rows: date started, starting gravity, date bottled,
  // finishing gravity, hop IBUs, notes.
  terminal.AddText("01051996").AddKey(kbTab).AddText("1.050").AddKey(kbTab);
  terminal.AddText("02011996").AddKey(kbTab).AddText("1.010").AddKey(kbTab);
  AddSnapshot();
  // Enter in the notes breaks the line, so it cannot serve to leave them. F2 saves from there, and
  // the Enter queued after the snapshot dismisses the message that the entry was saved.
  terminal.AddText("32.5").AddKey(kbTab).AddText("First line").AddKey(kbEnter).AddText("Second");
  terminal.AddKey(kbF2);
  AddSnapshot();
  terminal.AddKey(kbEnter);
  AddAction([this] {
    TLogWindow* window = SelectedLogWindow();
    ASSERT_NE(window, nullptr);
    // LogRecNo holds the entry's identifier, not its place in the file: the entry is identifier 1
    // but record 2, behind the placeholder.
    EXPECT_EQ(window->LogRecNo, 1);
    EXPECT_FALSE(window->Changed());
  });
  terminal.AddKey(kbAltX);
  Play();

  ASSERT_EQ(app->Snapshots.size(), 3u);
  EXPECT_EQ(app->Snapshots[0].Rows(1, 8),
            "╔═[■]════════════════════════════ Log Details ═══════════════════════════1═[↕]═╗\n"
            "║                                                                              ║\n"
            "║    Recipe Name: Amber Ale                                                    ║\n"
            "║                                                                              ║\n"
            "║    Date Started                          Starting Gravity                    ║\n"
            "║    Date Bottled                          Finishing Gravity                   ║\n"
            "║        Hop IBUs                                                              ║\n"
            "║                                                                              ║");
  // The alcohol figure comes from the drop between the two gravities: 1.050 to 1.010 is 0.040 and
  // shows as 5.2%.
  EXPECT_EQ(app->Snapshots[1].Rows(5, 7),
            "║    Date Started  01/05/1996              Starting Gravity   1.050            ║\n"
            "║    Date Bottled  02/01/1996              Finishing Gravity  1.010            ║\n"
            "║        Hop IBUs                          Alcohol Content    5.2%             ║");
  EXPECT_EQ(SnapshotsSaying(kSaved), 1);
  EXPECT_FALSE(EverSaid(kSaveQuestion)) << "a saved window closes without asking";

  // After the placeholder: identifier 1 of recipe 1, the dates as YYYYMMDD, the
  // numbers right-aligned with their decimals, the notes at block 1.
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2), "     1    1199601051.050199602011.010 32.5         1");
  EXPECT_EQ(MemoBytes("QUAFLOG.DBT", 1), "First line\r\nSecond\r\n");
  // There is one mark per record, so two marks mean the placeholder and a single appended entry.
  // Quitting after the save did not store it a second time.
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF").size(), 2u);
}

TEST_F(LogWindow, AnEntryReopensFromItsRecipeAndFromTheMenuWithItsNotes) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddRecipe(2, "Bock");
  AddLog(1, 1, "12/01/1995");
  // The hop IBUs go into the record buffer and are written by Replace while this entry is still
  // the current record, so both lines have to come before entry 3 is added.
  std::int32_t recNo = AddLog(2, 1, "01/05/1996", 1.048, 1.012);
  QUAFLOG._QTY_HOP_IB = 28.4;
  kit::Replace();
  SetNotes(recNo, {"Dry hopped", "Bottled with corn sugar"});
  AddLog(3, 2, "02/02/1996");

  AddAction([] { OpenRecipeLog(1); });
  AddSnapshot();
  // The list opens on the new-entry line with the latest start date below it, so one Down reaches
  // 01/05/1996, which is entry 2, although entry 1 was stored first.
  terminal.AddKey(kbDown).AddKey(kbEnter);
  AddSnapshot();
  terminal.AddKey(kbAltF3);
  terminal.AddKey(kbAltL);  // File, Open Log: every entry, no new-entry line
  AddSnapshot();
  // Without a new-entry line the cursor starts on the latest batch, 02/02/1996, so Enter alone
  // opens entry 3 of the Bock.
  terminal.AddKey(kbEnter);
  AddAction([this] {
    TLogWindow* window = SelectedLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LogRecNo, 3);
    EXPECT_EQ(window->RcpRecNo, 2);
    EXPECT_EQ(window->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(window->Number, 1);
  });
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();

  ASSERT_EQ(app->Snapshots.size(), 4u);
  EXPECT_EQ(app->Snapshots[0].Region(27, 6, 52, 18),
            "╔═[■] Log Selection ═════╗\n"
            "║                        ║\n"
            "║ Date        Recipe     ║\n"
            "║ --- New Entry ---    ▲ ║\n"
            "║ 01/05/1996  Amber Ale■ ║\n"
            "║ 12/01/1995  Amber Ale▒ ║\n"
            "║                      ▒ ║\n"
            "║                      ▒ ║\n"
            "║                      ▼ ║\n"
            "║                        ║\n"
            "║  Ok▄  Cancel▄          ║\n"
            "║  ▀▀▀  ▀▀▀▀▀▀▀          ║\n"
            "╚════════════════════════╝");
  // A stored entry without a bottling date shows the bare slashes, whereas the date fields of a
  // new entry are blank. The gravities drop by 0.036 here, shown as 4.6%.
  EXPECT_EQ(app->Snapshots[1].Rows(3, 11),
            "║    Recipe Name: Amber Ale                                                    ║\n"
            "║                                                                              ║\n"
            "║    Date Started  01/05/1996              Starting Gravity   1.048            ║\n"
            "║    Date Bottled    /  /                  Finishing Gravity  1.012            ║\n"
            "║        Hop IBUs   28.4                   Alcohol Content    4.6%             ║\n"
            "║                                                                              ║\n"
            "║    Log Notes                                                                 ║\n"
            "║   Dry hopped                                                              ▲  ║\n"
            "║   Bottled with corn sugar                                                 ▓  ║");
  // The date and the recipe name are searched for as one string, which ties the Bock to its own
  // line of the list.
  EXPECT_NE(app->Snapshots[2].Screen.find("02/02/1996  Bock"), std::string::npos);
  EXPECT_EQ(app->Snapshots[2].Screen.find("New Entry"), std::string::npos);
  EXPECT_NE(app->Snapshots[3].Screen.find("Recipe Name: Bock"), std::string::npos);
  EXPECT_FALSE(EverSaid(kSaveQuestion));
}

// Alt-L depends on what is selected: with a recipe window in front it lists that recipe's entries
// and offers a new one, while the menu's list over an empty desktop covers the whole log.
TEST_F(LogWindow, ARecipeWindowOpensItsOwnLogByAltLAndByARightClick) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddRecipe(2, "Bock");
  AddLog(1, 1, "12/01/1995");
  AddLog(2, 2, "02/02/1996");  // another recipe's: never in this list
  AddAction([this] { app->OpenEditor('S', "Amber Ale", true, 1); });
  terminal.AddKey(kbAltL);
  AddSnapshot();
  terminal.AddKey(kbEnter);  // the new-entry line
  AddAction([this] {
    TLogWindow* window = SelectedLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LogRecNo, 0);
    EXPECT_EQ(window->RcpRecNo, 1);
    // The recipe window already has number 1, so the log window gets 2 and starts one cell further
    // right and down. Its lower right corner stays at 80, 23, where a first window's is too.
    EXPECT_EQ(window->Number, 2);
    EXPECT_EQ(window->GetBounds(), TRect(1, 1, 80, 23));
  });
  // F2 stores the batch, Enter dismisses the message, and Alt-F3 then closes without a question
  // because the window no longer counts as changed. That brings the recipe window to the front for
  // the click.
  terminal.AddText("03011997").AddKey(kbF2).AddKey(kbEnter).AddKey(kbAltF3);
  terminal.AddClick({40, 12}, mbRightButton);  // in the recipe window
  AddSnapshot();
  terminal.AddKey(kbDown).AddKey(kbEnter);
  // Identifiers 1 and 2 are taken, so the batch just saved is entry 3. Its date is the latest,
  // which puts it directly below the new-entry line, one Down away.
  AddAction([this] { EXPECT_EQ(SelectedLogWindow()->LogRecNo, 3); });
  terminal.AddKey(kbAltF3).AddKey(kbAltL).AddKey(kbEsc);  // cancelled: nothing opens
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  terminal.AddKey(kbAltN).AddKey(kbAltL);  // a recipe never saved has no log
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  // Two windows are left to close, the unsaved recipe and Amber Ale, before Alt-X.
  terminal.AddKey(kbAltF3).AddKey(kbAltF3).AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 2u);
  EXPECT_NE(app->Snapshots[0].Screen.find("--- New Entry ---"), std::string::npos);
  EXPECT_NE(app->Snapshots[0].Screen.find("12/01/1995  Amber Ale"), std::string::npos);
  EXPECT_EQ(app->Snapshots[0].Screen.find("Bock"), std::string::npos);
  // The positions are offsets into the screen's text, which runs from the top row down, so the
  // smaller one is the higher line.
  EXPECT_LT(app->Snapshots[1].Screen.find("03/01/1997  Amber Ale"),
            app->Snapshots[1].Screen.find("12/01/1995  Amber Ale"))
      << "the new batch first";
}

TEST_F(LogWindow, TheAlcoholLineFollowsTheGravitiesAsTheyAreLeft) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddAction([] { OpenRecipeLog(1); });
  // Each step types into a gravity field and leaves it; the row of the alcohol line
  // is looked at after each.
  struct Step {
    std::vector<std::uint16_t> Keys;  // moving to the field
    const char* Text;                 // typed over its content ("" empties it)
    const char* Shown;                // the alcohol line's columns 43-72
  };
  // The keys of a step start from where the step before left the cursor. After step 1 that is the
  // hop IBUs, so one Shift-Tab returns to the finishing gravity, and the last step's three go past
  // it and the bottling date to the starting gravity. The figures follow the difference: 1.050
  // less 1.020 is 0.030, shown as 3.9%, and 1.050 less 1.060 is -0.010, shown as -1.3%.
  const Step steps[] = {
      {{kbTab}, "1.050", ""},  // the finishing gravity is still empty
      {{kbTab}, "1.010", "Alcohol Content    5.2%"},
      {{kbShiftTab}, "1.020", "Alcohol Content    3.9%"},
      {{kbShiftTab}, "0", ""},  // zero takes the line away
      {{kbShiftTab}, "1.060", "Alcohol Content   -1.3%"},
      {{kbShiftTab, kbShiftTab, kbShiftTab}, "", ""},
  };
  for (const Step& step : steps) {
    for (std::uint16_t key : step.Keys) terminal.AddKey(key);
    if (*step.Text == '\0') {
      // Typing replaces a field's content but cannot leave it empty, so the empty step needs
      // Ctrl-Y to clear the field.
      terminal.AddKey(kbCtrlY);
    } else {
      terminal.AddText(step.Text);
    }
    // The line is worked out when a gravity field is left, so the snapshot has to wait for this
    // Tab.
    terminal.AddKey(kbTab);
    AddSnapshot();
  }
  // The typed gravities leave the window changed, so closing it brings up the save question, and n
  // drops the entry.
  terminal.AddKey(kbAltF3).AddText("n");
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    std::string shown = app->Snapshots[i].Region(43, 7, 72, 7);
    // Trimming turns a blank row into an empty string, so steps without an alcohol line can be
    // compared in the same way as the others.
    EXPECT_EQ(Trim(shown), steps[i].Shown) << "step " << i << "\n" << app->Snapshots[i].Rows(5, 7);
  }
}

TEST_F(LogWindow, DeletingAnEntryTakesItsHopsAndTastingsAndClosesWithoutTheSaveQuestion) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  // This hop belongs to no log entry, as its identifier 0 says, yet has the same name as one of
  // entry 1's. It has to survive, which shows that the cascade goes by the entry and not by the
  // name.
  AddHop(0, "Cascade");
  AddLog(1, 1, "01/05/1996");
  AddLog(2, 1, "01/06/1996");
  AddHop(1, "Cascade", 5.0, 1.0, 60);
  AddHop(2, "Hallertau", 4.0, 1.0, 60);
  AddHop(1, "Saaz", 3.0, 0.5, 5);
  // The first argument is the log entry: two sheets belong to entry 1 and one to entry 2,
  // interleaved so that the cascade cannot stop at the first record that does not match.
  AddTasting(1, 1);
  AddTasting(2, 1);
  AddTasting(1, 2);
  AddAction([] {
    // The list is built before the deletion so that there is a line to lose. Its first line is the
    // new entry, with identifier 0, which is why the list afterwards reads 0 and 2.
    BuildLogList(1);
    // A stored entry is opened by its identifier with 0 for the recipe. An entry not yet saved is
    // opened the other way round, by its recipe with 0 for the entry.
    OpenLogWindow(0, 1);
  });
  terminal.AddText("01061996");  // a change: a confirmed deletion still asks nothing more
  terminal.AddEvent(CommandEvent(cmDelete));
  AddSnapshot();
  terminal.AddText("y");
  AddAction([this] {
    EXPECT_EQ(LogWindowCount(), 0);
    std::vector<std::int32_t> listed;
    for (int i = 0; i < LogList->GetCount(); ++i)
      listed.push_back(static_cast<TLogRecords*>(LogList->At(i))->LogID);
    EXPECT_EQ(listed, (std::vector<std::int32_t>{0, 2})) << "the deleted entry's line is gone";
  });
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(SnapshotsSaying("Log entry to be deleted. Proceed with deletion?"), 1);
  EXPECT_FALSE(EverSaid(kSaveQuestion));
  // In file order: placeholder, then what was appended.
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF"), (std::vector<bool>{false, true, false}));
  // The records are the placeholder, the hop without an entry, Cascade of entry 1, Hallertau of
  // entry 2 and Saaz of entry 1, so the third and the fifth are marked.
  EXPECT_EQ(DeletionMarks("QUAFHOP.DBF"), (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(DeletionMarks("QUAFTST.DBF"), (std::vector<bool>{false, true, false, true}));
}

// The delete command ends in closing the window even when nothing is deleted. Only a confirmed
// deletion skips the save question; after a declined or cancelled one, unsaved changes are still
// asked about.
TEST_F(LogWindow, DeleteClosesTheWindowWhateverTheAnswer) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  // A stored entry, unchanged, the deletion declined: closes without a question.
  AddAction([] { OpenLogWindow(0, 1); });
  terminal.AddEvent(CommandEvent(cmDelete)).AddText("n");
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  // A never saved entry: no deletion question; unchanged, it just closes.
  AddAction([] { OpenLogWindow(1, 0); });
  terminal.AddEvent(CommandEvent(cmDelete));
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  // A changed stored entry, the deletion cancelled: the close asks to save.
  AddAction([] { OpenLogWindow(0, 1); });
  // Esc answers the deletion question and n, after the snapshot, the save question that follows
  // it. Without the changed date the second question would not come.
  terminal.AddText("01061996").AddEvent(CommandEvent(cmDelete)).AddKey(kbEsc);
  AddSnapshot();
  terminal.AddText("n");
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 1u);
  EXPECT_EQ(SnapshotsSaying(kSaveQuestion), 1);
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF"), (std::vector<bool>{false, false})) << "nothing was deleted";
}

TEST_F(LogWindow, ClosingAsksOnlyWhenAFieldOrTheNotesChanged) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996", 1.050, 1.010);
  // Stored by another tool: fits its field, not the field's check.
  AddLog(2, 1, "01/06/1996", 1.950, 1.010);
  QUAFLOG._QTY_HOP_IB = 999.5;
  kit::Replace();
  struct Case {
    std::int32_t Log;
    std::vector<std::uint16_t> Moves;  // from the date started
    const char* Typed;                 // then typed there
    bool Asks;
  };
  // Moves count from the date started, where a window opens: one Tab reaches the starting gravity,
  // and five reach the notes by way of the bottling date, the finishing gravity and the hop IBUs.
  const Case cases[] = {
      {1, {}, "", false},
      {1, {kbTab, kbTab}, "", false},  // moving around changes nothing
      {2, {}, "", false},              // unchanged, it closes even with values its fields refuse
      {1, {}, "01061996", true},       // the date started
      {1, {kbTab}, "1", true},         // the starting gravity
      {1, {kbTab, kbTab, kbTab, kbTab, kbTab}, "x", true},  // the notes
  };
  for (const Case& c : cases) {
    // The action runs later, inside Play, and refers to the element of cases itself, so the array
    // has to live until Play has returned.
    AddAction([&c] { OpenLogWindow(0, c.Log); });
    for (std::uint16_t key : c.Moves) terminal.AddKey(key);
    terminal.AddText(c.Typed).AddKey(kbAltF3);
    AddSnapshot();
    if (c.Asks) terminal.AddText("n");
    AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  }
  terminal.AddKey(kbAltX);
  Play();
  // Each case takes exactly one snapshot, which lets the loop below pair snapshots and cases by
  // index.
  ASSERT_EQ(app->Snapshots.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    bool asked = ScreenWords(app->Snapshots[i].Screen).find(kSaveQuestion) != std::string::npos;
    EXPECT_EQ(asked, cases[i].Asks) << "case " << i;
  }
  EXPECT_FALSE(EverSaid("Value is not in the range"));
}

TEST_F(LogWindow, TheSaveQuestionKeepsSavesOrDropsTheChanges) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996", 1.050, 1.010);
  AddAction([] { OpenLogWindow(0, 1); });
  // Esc leaves 1.060 in the field, so the next Alt-F3 finds the window still changed and asks
  // again.
  terminal.AddKey(kbTab).AddText("1.060").AddKey(kbAltF3).AddKey(kbEsc);  // Cancel: stays
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 1); });
  terminal.AddKey(kbAltF3).AddText("n");  // No: closes, nothing written
  AddAction([this] {
    EXPECT_EQ(LogWindowCount(), 0);
    // The record starts with its deletion mark, then come the entry and the recipe, five columns
    // each, the start date and the gravity, still 1.050. The blanks before 1.010 are the missing
    // bottling date and those at the end mean no notes.
    EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2), "     1    1199601051.050        1.010  0.0          ");
  });
  AddAction([] { OpenLogWindow(0, 1); });
  terminal.AddKey(kbTab).AddText("1.060").AddKey(kbAltF3).AddText("y").AddKey(kbEnter);  // Yes: saved
  AddAction([this] {
    EXPECT_EQ(LogWindowCount(), 0);
    EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2), "     1    1199601051.060        1.010  0.0          ");
  });
  // A field its check refuses is told before the question, and keeps the window.
  AddAction([] { OpenLogWindow(0, 1); });
  // 2 is above the limit of 1.900, so the close stops at the range message and does not get as far
  // as the save question.
  terminal.AddKey(kbTab).AddText("2").AddKey(kbAltF3);
  AddSnapshot();
  // Enter dismisses the message and Ctrl-Y empties the field, which its check accepts, so this
  // close reaches the question and n ends it.
  terminal.AddKey(kbEnter).AddKey(kbCtrlY).AddKey(kbAltF3).AddText("n");
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 0); });
  terminal.AddKey(kbAltX);
  Play();
  // The only snapshot of this test shows the range message, so the saved message has to be looked
  // for in everything the screen showed, not among the snapshots.
  EXPECT_TRUE(EverSaid(kSaved));
  ASSERT_EQ(app->Snapshots.size(), 1u);
  EXPECT_EQ(SnapshotsSaying("Value is not in the range 0.000 to 1.900."), 1);
}

TEST_F(LogWindow, QuittingWithAChangedWindowAsksAsClosingDoes) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddAction([] { OpenRecipeLog(1); });
  terminal.AddText("01051996").AddKey(kbAltX);
  AddSnapshot();
  terminal.AddKey(kbEsc);  // Cancel: QUAF goes on with the window
  AddAction([this] { EXPECT_EQ(LogWindowCount(), 1); });
  // The y saves, Enter dismisses the message, and the quit that raised the question then goes
  // through, so no further Alt-X is queued.
  terminal.AddKey(kbAltX).AddText("y").AddKey(kbEnter);
  Play();
  EXPECT_EQ(SnapshotsSaying(kSaveQuestion), 1);
  // Fields left empty are stored as zeros where they are numbers and as blanks where they are
  // dates.
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 2), "     1    1199601050.000        0.000  0.0          ");
}

TEST_F(LogWindow, ASaveThatCannotFindItsEntryOffersANewOne) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  std::int32_t recNo = AddLog(1, 1, "01/05/1996", 1.050, 1.010);
  SetNotes(recNo, {"Kept notes"});
  AddAction([] {
    // The window is open before its entry is deleted and goes on holding identifier 1, which the
    // save then looks for in vain.
    OpenLogWindow(0, 1);
    DeleteLog(1);  // from another window
  });
  terminal.AddKey(kbF2);
  AddSnapshot();
  terminal.AddText("n");
  AddAction([this] {
    EXPECT_EQ(LogWindowCount(), 1) << "No writes nothing and keeps the window";
    EXPECT_EQ(DeletionMarks("QUAFLOG.DBF").size(), 2u);
  });
  terminal.AddKey(kbF2).AddText("y").AddKey(kbEnter);
  AddAction([this] { EXPECT_EQ(SelectedLogWindow()->LogRecNo, 1) << "the identifier is free again"; });
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(SnapshotsSaying("This log entry is no longer in the log. Save it as a new entry?"), 1);
  // Deleting only marks a record, so the old entry stays as the second one and the new entry is
  // appended as the third.
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF"), (std::vector<bool>{false, true, false}));
  // The new record keeps the notes, still at the block the old one pointed to.
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 3), "     1    1199601051.050        1.010  0.0         1");
  EXPECT_EQ(MemoBytes("QUAFLOG.DBT", 1), "Kept notes\r\n");
}

TEST_F(LogWindow, NothingIsStoredForAMissingRecipeOrAFullLog) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddRecipe(2, "Bock");
  // 99999 is the highest identifier that fits the five columns. A new entry is numbered after the
  // highest one in use, so the log counts as full although it has few entries and many lower
  // numbers are free.
  AddLog(99999, 2, "01/05/1996");
  AddLog(5, 1, "01/05/1996");
  AddLog(6, 9, "01/05/1996");
  // The recipe of entry 5 goes, and the entry with it.
  AddAction([] {
    OpenLogWindow(0, 5);
    // Deleting the recipe takes entry 5 along, so the save finds neither. The message names the
    // recipe, and the offer to save as a new entry does not appear.
    DeleteRcp(1);
  });
  terminal.AddText("01061996").AddKey(kbF2);
  AddSnapshot();
  // A refused save leaves the window open and changed, so it has to be closed by hand with n to
  // the save question. The two parts below end in the same way.
  terminal.AddKey(kbEnter).AddKey(kbAltF3).AddText("n");
  // An entry whose recipe was never there shows it as unknown, and is not stored either.
  AddAction([] { OpenLogWindow(0, 6); });
  AddSnapshot();
  terminal.AddText("02021996").AddKey(kbF2).AddKey(kbEnter).AddKey(kbAltF3).AddText("n");
  // A new entry when identifier 99999 is taken.
  AddAction([] { OpenLogWindow(2, 0); });
  terminal.AddText("02021996").AddKey(kbF2);
  AddSnapshot();
  terminal.AddKey(kbEnter).AddKey(kbAltF3).AddText("n");
  terminal.AddKey(kbAltX);
  Play();
  ASSERT_EQ(app->Snapshots.size(), 3u);
  EXPECT_EQ(SnapshotsSaying("The recipe of this log entry is no longer in the recipe book."), 1);
  EXPECT_NE(app->Snapshots[1].Screen.find("Recipe Name: Unknown"), std::string::npos);
  EXPECT_EQ(SnapshotsSaying("The brewing log is full (99999 entries)."), 1);
  EXPECT_FALSE(EverSaid(kSaved));
  // The records are the placeholder and entries 99999, 5 and 6. Only entry 5 is marked, and the
  // three refused saves appended nothing.
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF"), (std::vector<bool>{false, false, true, false}));
  // The start date begins at offset 11, after one byte of deletion mark and two identifiers of
  // five. It still reads 19960105 although 02/02/1996 was typed.
  EXPECT_EQ(RecordBytes("QUAFLOG.DBF", 4).substr(11, 8), "19960105") << "entry 6 as it was";
}

// Three rules are told apart here: hops, labels and judging need a log window in front, saving
// needs a recipe or log window, and packing needs both windows closed.
TEST_F(LogWindow, TheToolsCommandsFollowTheSelectedLogWindow) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  auto enabled = [](std::uint16_t command) { return TView::CommandEnabled(command); };
  AddAction([&] {
    EXPECT_FALSE(enabled(cmHops));
    OpenLogWindow(1, 0);
    EXPECT_TRUE(enabled(cmHops) && enabled(cmLabels) && enabled(cmJudge));
    EXPECT_TRUE(enabled(cmQuafSave));
    EXPECT_FALSE(enabled(cmSave) || enabled(cmPack));
  });
  AddAction([] { OpenTestRecipeWindow(); });
  AddAction([&] { EXPECT_FALSE(enabled(cmHops) || enabled(cmLabels) || enabled(cmJudge)); });
  terminal.AddKey(kbF6);  // the log window again
  AddAction([&] {
    EXPECT_NE(SelectedLogWindow(), nullptr);
    EXPECT_TRUE(enabled(cmHops) && enabled(cmLabels) && enabled(cmJudge));
  });
  terminal.AddKey(kbAltF3);
  AddAction([&] {
    EXPECT_FALSE(enabled(cmHops) || enabled(cmLabels) || enabled(cmJudge));
    EXPECT_FALSE(enabled(cmPack)) << "the recipe window is still open";
  });
  terminal.AddKey(kbAltF3);
  AddAction([&] {
    EXPECT_TRUE(enabled(cmPack));
    EXPECT_FALSE(enabled(cmQuafSave));
  });
  terminal.AddKey(kbAltX);
  Play();
}

// SaveNewEntryFirst answers whether the entry is stored when it returns. Esc and n give false, y
// saves and gives true, and for a stored entry it is true without a question.
TEST_F(LogWindow, ANeverSavedEntryIsSavedFirstForWhatNeedsItStored) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  std::vector<bool> answers;
  AddAction([] { OpenLogWindow(1, 0); });
  // The call waits in its message box until a key answers it, so the answering key is queued after
  // the action that makes the call.
  AddAction([&] { answers.push_back(SelectedLogWindow()->SaveNewEntryFirst(mfInformation)); });
  terminal.AddKey(kbEsc);
  AddAction([&] { answers.push_back(SelectedLogWindow()->SaveNewEntryFirst(mfConfirmation)); });
  terminal.AddText("n");
  AddAction([&] { answers.push_back(SelectedLogWindow()->SaveNewEntryFirst(mfInformation)); });
  terminal.AddText("y").AddKey(kbEnter);
  AddAction([&] {
    EXPECT_EQ(SelectedLogWindow()->LogRecNo, 1);
    answers.push_back(SelectedLogWindow()->SaveNewEntryFirst(mfInformation));  // stored: no question
  });
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(DeletionMarks("QUAFLOG.DBF").size(), 2u);
}

TEST_F(LogWindow, JudgeOnANeverSavedEntryJudgesItOnlyOnceItIsSaved) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddAction([] { OpenLogWindow(1, 0); });
  terminal.AddEvent(CommandEvent(cmJudge));
  terminal.AddText("n");  // not saved: no judging
  AddSnapshot();
  terminal.AddEvent(CommandEvent(cmJudge));
  // The one command carries on by itself after the save: y stores the entry, Enter dismisses the
  // message, and the judging sheet opens without a second cmJudge.
  terminal.AddText("y").AddKey(kbEnter);  // saved as entry 1 (and said so): its first judging sheet
  AddSnapshot();
  terminal.AddText("Ann").AddKey(kbEnter);
  terminal.AddEvent(CommandEvent(cmJudge));  // stored now: the judging list at once
  AddSnapshot();
  terminal.AddKey(kbEsc);
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_EQ(SnapshotsSaying("Recipe Judging"), 1);
  EXPECT_EQ(app->Snapshots[0].Screen.find("Recipe Judging"), std::string::npos);
  EXPECT_NE(app->Snapshots[1].Screen.find("Recipe Judging"), std::string::npos);
  EXPECT_NE(app->Snapshots[2].Screen.find("Judging Maintenance"), std::string::npos);
  // The 11 bytes are the deletion mark, the log entry in five columns, the sheet's number in two
  // and the three letters of the name. The entry number shows that the sheet was tied to the
  // identifier given by the save.
  EXPECT_EQ(RecordBytes("QUAFTST.DBF", 2).substr(0, 11), " " + kit::SInteger(1, 5) + " 1Ann");
}

// Whether the list opens depends on undeleted entries, not on the number of records: the file has
// the placeholder and one deleted entry. Unlike a recipe's empty log, the menu does not start a
// new entry either, since it has no recipe to start it for.
TEST_F(LogWindow, OpenLogFromTheMenuDoesNothingWithoutRealEntries) {
  StartPastAbout();
  AddRecipe(1, "Amber Ale");
  AddLog(1, 1, "01/05/1996");
  kit::DeleteRec();  // counted by the table, but no entry
  terminal.AddKey(kbAltL);
  AddSnapshot();
  terminal.AddKey(kbAltX);
  Play();
  EXPECT_FALSE(EverSaid("Log Selection"));
  EXPECT_EQ(app->Snapshots[0].Screen.find("Log Details"), std::string::npos);
}

}  // namespace
