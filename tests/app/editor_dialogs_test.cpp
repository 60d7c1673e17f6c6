// The editors' questions: where the replace prompt goes, the Find and Replace
// dialogs as drawn, what they give back and what cancelling keeps, the message
// boxes, and Save As to a long path.
#include "app/editor_dialogs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../db/kit/scratch_dir.h"
#include "app/help_contexts.h"
#include "app_test_support.h"
#include "framework/desktop.h"
#include "framework/edit_window.h"
#include "framework/editor.h"
#include "framework/editor_dialog.h"
#include "framework/terminal/keys.h"

namespace {

using EditorDialogs = AppTest;

// The words inside the frames of `picture`, each framed row trimmed, joined with
// blanks: what a box says, whatever its line breaks.
std::string FramedWords(const std::string& picture) {
  // The side is three bytes in UTF-8 but one column on the screen, so the cuts below count in
  // side.size(), never in one character.
  const std::string side = "║";
  std::string words;
  std::istringstream rows(picture);
  for (std::string row; std::getline(rows, row);) {
    const std::size_t left = row.find(side);
    const std::size_t right = row.rfind(side);
    // Rows of the top and bottom frame have corners and no side, so they drop out here, and a
    // title set in the frame goes with them. A row with a single side has nothing between two
    // sides, and find and rfind then give the same place.
    if (left == std::string::npos || right == left) continue;
    std::string inside = row.substr(left + side.size(), right - left - side.size());
    // For a row of blanks find_first_not_of gives npos, so this erases everything; the next line
    // then erases from npos + 1, which is 0, and the empty row is skipped.
    inside.erase(0, inside.find_first_not_of(' '));
    inside.erase(inside.find_last_not_of(' ') + 1);
    if (inside.empty()) continue;
    if (!words.empty()) words += ' ';
    words += inside;
  }
  return words;
}

TEST(ReplacePrompt, GoesToTheBottomWhenTheMatchIsInTheTopRowsAndStaysAtTheTopOtherwise) {
  struct Case {
    // Desktop is the size of the desktop and Top the screen row it starts on. CursorRow counts
    // from the top of the screen, Expected from the top of the desktop, so Top has to be taken off
    // before the two are compared: row 12 with Top 3 is desktop row 9 and sends the box down, row
    // 13 is desktop row 10 and leaves it up. The box is 40 by 7, and at the bottom two rows stay
    // free below it: 23 - 7 - 2 = 14, 40 - 7 - 2 = 31.
    TPoint Desktop;
    int Top;
    int CursorRow;
    TRect Expected;
  };
  const Case cases[] = {
      {{80, 23}, 1, 1, TRect(20, 14, 60, 21)},   // the first row of the desktop
      {{80, 23}, 1, 10, TRect(20, 14, 60, 21)},  // the row just below the box at the top
      {{80, 23}, 1, 11, TRect(20, 1, 60, 8)},    // lower down: the box stays at the top
      {{80, 23}, 1, 23, TRect(20, 1, 60, 8)},
      {{100, 40}, 1, 5, TRect(30, 31, 70, 38)},   // a larger desktop: centred, at its bottom
      {{100, 40}, 3, 12, TRect(30, 31, 70, 38)},  // a desktop further down the screen
      {{100, 40}, 3, 13, TRect(30, 1, 70, 8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplacePromptBounds(c.Desktop, c.Top, {7, c.CursorRow}), c.Expected) << c.CursorRow;
  }
}

TEST_F(EditorDialogs, FindAndReplaceAreDrawnAsLaidOutWithTheSearchTextFocused) {
  auto* find = app->Desktop->Insert(CreateFindDialog());
  EXPECT_EQ(find->HelpCtx, hcSFind);
  // DoEditDialog is given records and plain names through the same untyped argument, so the
  // compiler cannot catch a dialog whose controls hold more or less than the record. Whoever adds
  // a control must change the record too, or this fails.
  EXPECT_EQ(find->DataSize(), sizeof(TFindDialogRec));
  // Both corners count: columns 21 to 58 and rows 6 to 17 make the 38 by 12 cells below.
  EXPECT_EQ(terminal.Picture(21, 6, 58, 17),
            "╔═[■]═══════════ Find ═══════════════╗\n"
            "║                                    ║\n"
            "║  Text to find                      ║\n"
            "║                               ▐↓▌  ║\n"
            "║                                    ║\n"
            "║   [ ] Case sensitive               ║\n"
            "║   [ ] Whole words only             ║\n"
            "║                                    ║\n"
            "║                                    ║\n"
            "║                 OK   ▄    Cancel ▄ ║\n"
            "║               ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀ ║\n"
            "╚════════════════════════════════════╝");
  // Column 25 is the fifth cell of the picture and row 9 its fourth line, the one with the arrow:
  // the cursor waits in the search text.
  EXPECT_EQ(terminal.CursorPosition(), TPoint(25, 9));
  app->Desktop->Delete(find);

  auto* replace = app->Desktop->Insert(CreateReplaceDialog());
  EXPECT_EQ(replace->HelpCtx, hcSReplace);
  EXPECT_EQ(replace->DataSize(), sizeof(TReplaceDialogRec));
  EXPECT_EQ(terminal.Picture(20, 4, 59, 19),
            "╔═[■]══════════ Replace ═══════════════╗\n"
            "║                                      ║\n"
            "║  Text to find                        ║\n"
            "║                                 ▐↓▌  ║\n"
            "║                                      ║\n"
            "║  New text                            ║\n"
            "║                                 ▐↓▌  ║\n"
            "║                                      ║\n"
            "║   [ ] Case sensitive                 ║\n"
            "║   [ ] Whole words only               ║\n"
            "║   [ ] Prompt on replace              ║\n"
            "║   [ ] Replace all                    ║\n"
            "║                                      ║\n"
            "║                    OK   ▄   Cancel ▄ ║\n"
            "║                  ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀ ║\n"
            "╚══════════════════════════════════════╝");
  EXPECT_EQ(terminal.CursorPosition(), TPoint(24, 7));
  app->Desktop->Delete(replace);
}

TEST_F(EditorDialogs, FindGivesBackTheTextAndOptionsAndCancelLeavesTheRecordAsItWas) {
  TFindDialogRec record;
  record.Find = "hops";
  record.Options = efWholeWordsOnly;
  const TFindDialogRec before = record;
  terminal.AddText("malt").AddKey(kbEsc);
  EXPECT_EQ(DoEditDialog(edFind, &record), cmCancel);
  // Comparing raw bytes covers the options and whatever lies behind the end of the text, so a
  // cancelled dialog may not write to the record at all.
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

  // The keys are queued first because DoEditDialog returns only once it is answered. The record
  // still holds "hops", and typing replaces that text instead of adding to it. Tab then goes to
  // the check boxes, where the blank ticks the first one; whole words was already ticked from the
  // record, so both options come back.
  terminal.AddText("malt").AddKey(kbTab).AddText(" ").AddKey(kbEnter);
  EXPECT_EQ(DoEditDialog(edFind, &record), cmOK);
  EXPECT_EQ(record.Find.View(), "malt");
  EXPECT_EQ(record.Options.Get(), efCaseSensitive | efWholeWordsOnly);

  TReplaceDialogRec replace;
  // One Tab leads from the search text to the new text; the arrow between them is no stop.
  terminal.AddText("1.050").AddKey(kbTab).AddText("1.052").AddKey(kbEnter);
  EXPECT_EQ(DoEditDialog(edReplace, &replace), cmOK);
  EXPECT_EQ(replace.Find.View(), "1.050");
  EXPECT_EQ(replace.Replace.View(), "1.052");
}

TEST_F(EditorDialogs, MessageBoxesNameTheFileAndAnswerWithTheButtonChosen) {
  struct Case {
    int Dialog;
    const char* Info;
    std::uint16_t Key;
    std::uint16_t Answer;
    const char* Shown;
  };
  const Case cases[] = {
      {edOutOfMemory, nullptr, kbEnter, cmOK, "Not enough memory for this operation."},
      {edReadError, "/tmp/A.TXT", kbEnter, cmOK, "Error reading file /tmp/A.TXT."},
      {edWriteError, "/tmp/A.TXT", kbEnter, cmOK, "Error writing file /tmp/A.TXT."},
      {edCreateError, "/tmp/A.TXT", kbEnter, cmOK, "Error creating file /tmp/A.TXT."},
      {edSaveModify, "Pale Ale", CharKeyCode('n'), cmNo, "Pale Ale has been modified. Save?"},
      {edSaveUntitled, nullptr, CharKeyCode('y'), cmYes, "Save untitled file?"},
      {edSearchFailed, nullptr, kbEnter, cmOK, "Search string not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    // Queued ahead of the key, so the picture is taken while the box is still open.
    AddSnapshot();
    terminal.AddKey(c.Key);
    EXPECT_EQ(DoEditDialog(c.Dialog, const_cast<char*>(c.Info)), c.Answer) << c.Shown;
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(app->Pictures.empty());
    // A search and not a comparison, because the words on the buttons are inside the frame too.
    EXPECT_NE(FramedWords(app->Pictures.back()).find(c.Shown), std::string::npos) << app->Pictures.back();
  }
}

TEST_F(EditorDialogs, SaveAsWritesTheTextToALongPathWhole) {
  ScratchDir dir;
  std::string directory = dir.Prefix();
  while (directory.size() < 170) directory += "long-directory-name/";
  std::filesystem::create_directories(directory);
  std::string path = directory + "A.TXT";
  // Fills the name up to exactly 200 characters, in front of "A.TXT". With a 30 character prefix
  // the loop adds seven times 20 and stops at 170, the path is 175 long and 25 x's go in. The
  // prefix must leave the path at 200 or less, or the unsigned subtraction wraps.
  path.insert(path.size() - 5, std::string(200 - path.size(), 'x'));
  ASSERT_EQ(path.size(), 200u);
  // The hook is static and shared by all editors, so it is put back at the end. The checks after
  // this line are EXPECTs, which do not leave the test early and skip that.
  TEditor::EditorDialog = DoEditDialog;
  auto* window = app->Desktop->Insert(std::make_unique<TEditWindow>(TRect(0, 0, 80, 23), "", wnNoNumber));
  window->Editor->InsertText("Saved whole.", false);

  terminal.AddText(path).AddKey(kbEnter);
  EXPECT_TRUE(window->Editor->SaveAs());
  EXPECT_EQ(window->Editor->FileName, path);
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), "Saved whole.");
  TEditor::EditorDialog = DefEditorDialog;
}

}  // namespace
