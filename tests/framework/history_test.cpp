// History lists: the per-id lists (most recent first, duplicates moved up, bounded),
// recording a line's text when its dialog is confirmed, and the history button's
// drop-down that puts a chosen entry into the line.
#include "framework/history.h"

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/history_list.h"
#include "framework/input_line.h"

namespace {

// Copies one id's list, index 0 being the most recent entry.
std::vector<std::string> Entries(std::uint8_t id) {
  std::vector<std::string> entries;
  for (int i = 0; i < HistoryCount(id); ++i) entries.emplace_back(HistoryStr(id, i));
  return entries;
}

// The lists outlive a single test, hence the clearing at the start. Adding "hop" again moves it
// ahead of "malt" instead of storing it twice, and an empty text is not recorded. An index past
// the end yields an empty string, and an id that was never used counts 0.
TEST(HistoryList, KeepsTheMostRecentFirstMovesDuplicatesUpAndIsBounded) {
  ClearHistory();
  HistoryAdd(10, "hop");
  HistoryAdd(10, "malt");
  HistoryAdd(11, "yeast");
  HistoryAdd(10, "hop");
  HistoryAdd(10, "");
  EXPECT_EQ(Entries(10), (std::vector<std::string>{"hop", "malt"}));
  EXPECT_EQ(Entries(11), (std::vector<std::string>{"yeast"}));
  EXPECT_EQ(HistoryStr(10, 2), "");
  EXPECT_EQ(HistoryCount(100), 0);
  // Five more than the limit are added, so file0 to file4 drop out and file5 is the oldest left.
  for (int i = 0; i < kHistoryLimit + 5; ++i) HistoryAdd(100, "file" + std::to_string(i));
  EXPECT_EQ(HistoryCount(100), kHistoryLimit);
  EXPECT_EQ(HistoryStr(100, 0), "file" + std::to_string(kHistoryLimit + 4));
  EXPECT_EQ(HistoryStr(100, kHistoryLimit - 1), "file5");
  ClearHistory();
  EXPECT_EQ(HistoryCount(10), 0);
}

// A dialog with an input line tied to history list 10, its drop-down button, and OK and Cancel.
// The dialog owns the controls; the raw pointers are valid as long as it lives.
class Histories : public ControlTest {
 protected:
  Histories() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 9), "Find")) {
    // Entries left by an earlier test would otherwise show up in this one's lists.
    ClearHistory();
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 20, 2), 80));
    button = dialog->Insert(std::make_unique<THistory>(TRect(20, 1, 23, 2), line, 10));
    dialog->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(14, 6, 24, 8), "Cancel", cmCancel, bfNormal));
    // Inserting a selectable view makes it current, so the focus has to be brought back from the
    // buttons for typed keys to reach the line.
    line->Select();
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* line = nullptr;
  THistory* button = nullptr;
};

// The same dialog is run three times and keeps its text between runs. Enter presses the default
// button and records "mash"; Esc cancels and leaves "sparge" out; cmYes then ends the third run
// and records the "sparge" still in the line.
TEST_F(Histories, ADialogEndedByAnythingButCancelRecordsItsLines) {
  terminal.AddText("mash").AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  line->SetText("sparge");
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*dialog), cmCancel);
  terminal.AddEvent(CommandEvent(cmYes));
  EXPECT_EQ(Run(*dialog), cmYes);
  EXPECT_EQ(Entries(10), (std::vector<std::string>{"sparge", "mash"}));
}

// Added in this order, "mash" is the most recent and comes first. The typed "x" does not join the
// list when it opens; choosing an entry replaces it. While the list is open, Esc closes just the
// list, so it takes one more to end the dialog.
TEST_F(Histories, DownOpensTheDropDownAndTheChosenEntryReplacesTheText) {
  for (const char* text : {"boil", "sparge", "mash"}) HistoryAdd(10, text);
  terminal.AddText("x");
  AddSnapshot(0, 0, 0, 0);
  terminal.AddKey(kbDown);
  AddSnapshot(1, 1, 22, 7);
  // The first entry has the focus on opening, so one Down moves to "sparge" before Enter takes it.
  terminal.AddKey(kbDown).AddKey(kbEnter);
  AddCheck([&] { EXPECT_EQ(line->Text(), "sparge"); });
  terminal.AddKey(kbDown).AddKey(kbEsc);  // opened and closed again: no change
  AddCheck([&] { EXPECT_EQ(line->Text(), "sparge"); });
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*dialog), cmCancel);
  // Over the line, one wider on each side, the most recent entry first and focused.
  EXPECT_EQ(app->Shots[1], Pic(R"(
╔═[■]══════════════╗══
║ mash             ▲↓▌
║ sparge           ■  
║ boil             ▒  
║                  ▒  
║                  ▒  
║                  ▼l )"));
  // Shot 0 was taken before the list opened, so it shows the button's own colours.
  EXPECT_EQ(app->ShotAttr(0, {20, 2}), 0x72);  // the sides: green on grey
  EXPECT_EQ(app->ShotAttr(0, {21, 2}), 0x20);  // the arrow: black on green
  EXPECT_EQ(app->ShotAttr(0, {22, 2}), 0x72);
}

TEST_F(Histories, AClickOnTheButtonOpensTheDropDownForItsLine) {
  HistoryAdd(10, "whirlpool");
  auto* other = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 20, 4), 20));
  // Starts the focus on a line without a history, so the later check that `line` is current shows
  // that using the button moved it there.
  other->Select();
  terminal.AddClick({21, 2});
  // Runs while the list is open: the dialog's current view must still be one the dialog itself
  // owns.
  AddCheck([&] { EXPECT_EQ(dialog->Current()->Owner(), dialog.get()); });
  terminal.AddKey(kbEnter);
  AddCheck([&] {
    EXPECT_EQ(dialog->Current(), line);
    EXPECT_EQ(line->Text(), "whirlpool");
  });
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*dialog), cmCancel);
}

// With nothing recorded, Down followed by Enter changes no text. Enter does not confirm the dialog
// here either: the run goes on until Esc and returns cmCancel.
TEST_F(Histories, AnEmptyHistoryLeavesTheLineAlone) {
  line->SetText("kettle");
  terminal.AddKey(kbDown).AddKey(kbEnter);
  AddCheck([&] { EXPECT_EQ(line->Text(), "kettle"); });
  terminal.AddKey(kbEsc);
  EXPECT_EQ(Run(*dialog), cmCancel);
}

}  // namespace
