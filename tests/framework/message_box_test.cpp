// Message boxes: the four styles with their titles, the button sets, and answers by
// Enter, Esc, letters and the mouse; a box placed on explicit bounds.
#include "framework/message_box.h"

#include "control_test_support.h"

namespace {

// Runs real message boxes against a scripted terminal and checks how they look and what they
// answer. A message box call returns only once the box has been answered, so each test queues its
// snapshots, keys or clicks first and then makes the call. Snapshots land in app->Shots, while the
// call's return value is the command of the answer. Rows in the coordinates are screen rows; the
// box in the first picture starts at row 1, which puts its button faces at row 7.
class MessageBoxes : public ControlTest {};

TEST_F(MessageBoxes, ShowTheTextAndTheButtonsCentredWithTheFirstFocused) {
  AddSnapshot(0, 1, 39, 9).AddKey(kbEsc);
  MessageBox("Replace Dry Irish?", mfWarning | mfYesNoCancel);
  ASSERT_EQ(app->Shots.size(), 1u);
  EXPECT_EQ(app->Shots[0], Pic(R"(
╔═[■]══════════ Warning ═══════════════╗
║                                      ║
║  Replace Dry Irish?                  ║
║                                      ║
║                                      ║
║                                      ║
║     Yes   ▄      No   ▄    Cancel ▄  ║
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║
╚══════════════════════════════════════╝)"));
}

TEST_F(MessageBoxes, TheTitleNamesTheStyle) {
  struct Case {
    std::uint16_t Style;
    const char* Title;
  };
  for (Case c : {Case{mfWarning, " Warning "}, Case{mfError, " Error "}, Case{mfInformation, " Information "},
                 Case{mfConfirmation, " Confirm "}}) {
    // The snapshot covers just the top row of the box, where the title sits. Shots grow with each
    // pass of the loop, hence the check on the last one.
    AddSnapshot(0, 1, 39, 1).AddKey(kbEnter);
    EXPECT_EQ(MessageBox("Text", c.Style | mfOKButton), cmOK);
    EXPECT_NE(app->Shots.back().find(c.Title), std::string::npos) << app->Shots.back();
  }
}

TEST_F(MessageBoxes, TheFocusedFirstButtonIsDrawnSelectedTheOthersWithTheirShortcut) {
  // The picture itself is a single cell, because this test reads attributes, which ShotAttr can
  // give for cells outside that area. In an attribute the high digit is the background and the low
  // digit the text: 0x2E is yellow (E) on green (2).
  AddSnapshot(0, 0, 0, 0).AddKey(kbEnter);
  EXPECT_EQ(MessageBox("Proceed?", mfConfirmation | mfYesButton | mfNoButton), cmYes);
  // Gray dialog: button selected white on green, normal black on green, shortcuts
  // yellow on green, the shadow black on the dialog's grey.
  EXPECT_EQ(app->ShotAttr(0, {12, 7}), 0x2E);  // "Y"
  EXPECT_EQ(app->ShotAttr(0, {13, 7}), 0x2F);  // "e"
  EXPECT_EQ(app->ShotAttr(0, {25, 7}), 0x2E);  // "N"
  EXPECT_EQ(app->ShotAttr(0, {26, 7}), 0x20);  // "o"
  EXPECT_EQ(app->ShotAttr(0, {30, 7}), 0x70);  // the shadow of No
}

struct AnswerCase {
  std::uint16_t Buttons;
  std::vector<std::uint16_t> Keys;
  std::uint16_t Answer;
};

class MessageBoxAnswers : public ControlTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswers, AnswerWithTheButtonChosen) {
  for (std::uint16_t key : GetParam().Keys) terminal.AddKey(key);
  EXPECT_EQ(MessageBox("Question", mfConfirmation | GetParam().Buttons), GetParam().Answer);
  // A box that closed too early would leave keys in the script: if 'x' ended the box, the Enter
  // queued after it would remain.
  EXPECT_TRUE(terminal.ScriptDone());
}

// Esc gives cmCancel even for boxes without a Cancel button, so callers that offer only Yes and No
// must still expect a third answer. Letters work in either case and without Alt.
INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxAnswers,
                         testing::ValuesIn(std::vector<AnswerCase>{
                             {mfYesNoCancel, {kbEnter}, cmYes},
                             {mfYesButton | mfNoButton, {kbEsc}, cmCancel},
                             {mfOKButton, {kbEsc}, cmCancel},
                             {mfOKButton, {kbEnter}, cmOK},
                             {mfOKCancel, {kbEnter}, cmOK},
                             {mfYesNoCancel, {CharKeyCode('n')}, cmNo},
                             {mfYesNoCancel, {CharKeyCode('Y')}, cmYes},
                             {mfYesNoCancel, {kbAltN}, cmNo},
                             {mfOKButton, {CharKeyCode('k')}, cmOK},
                             {mfYesNoCancel, {kbTab, kbEnter}, cmNo},  // the focus, and the default, move on
                             {mfYesNoCancel, {kbTab, kbTab, CharKeyCode(' ')}, cmCancel},
                             {mfYesButton | mfNoButton, {CharKeyCode('x'), kbEnter}, cmYes},
                         }));

TEST_F(MessageBoxes, AClickOnAButtonAnswersWithIt) {
  terminal.AddClick({18, 7});  // the No button's face
  EXPECT_EQ(MessageBox("Save Log Entry?", mfInformation | mfYesNoCancel), cmNo);
  // This click has to leave the box open. Had it counted as a press, the call would return cmYes
  // and never reach the click on Cancel.
  terminal.AddClick({12, 8});  // the Yes button's shadow row: not the face
  terminal.AddClick({30, 7});
  EXPECT_EQ(MessageBox("Save Log Entry?", mfInformation | mfYesNoCancel), cmCancel);
}

TEST_F(MessageBoxes, ABoxOnExplicitBoundsIsPlacedThere) {
  // The bounds count from the top of the desktop, one row below the top of the screen, and exclude
  // the bottom: 2 to 9 makes seven rows, shown at screen rows 3 to 9. The snapshot takes rows 1 to
  // 10 so that background shows above and below the box.
  AddSnapshot(0, 1, 39, 10).AddKey(kbEnter);
  EXPECT_EQ(MessageBoxRect(TRect(0, 2, 40, 9), "Replace this occurence?", mfInformation | mfYesNoCancel),
            cmYes);
  EXPECT_EQ(app->Shots[0], Pic(R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
╔═[■]════════ Information ═════════════╗
║                                      ║
║  Replace this occurence?             ║
║                                      ║
║     Yes   ▄      No   ▄    Cancel ▄  ║
║    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀  ║
╚══════════════════════════════════════╝
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)"));
}

}  // namespace
