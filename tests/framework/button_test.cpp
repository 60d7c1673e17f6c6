// Buttons: the face and shadow in the button colours, the pressed look while the
// mouse holds one, presses by click, Space, shortcut (by phase) and the default
// role, which follows the focus; disabled buttons grey out and do nothing.
#include "framework/button.h"

#include "control_test_support.h"
#include "framework/input_line.h"

namespace {

constexpr std::uint16_t cmPrint = 130;

class Buttons : public ControlTest {
 protected:
  Buttons() : dialog(std::make_unique<TDialog>(TRect(0, 0, 38, 9), "Judge")) {
    line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 20, 2), 25));
    ok = dialog->Insert(std::make_unique<TButton>(TRect(2, 3, 12, 5), "O~K~", cmOK, bfDefault));
    cancel = dialog->Insert(std::make_unique<TButton>(TRect(13, 3, 23, 5), "Cancel", cmCancel, bfNormal));
    print = dialog->Insert(std::make_unique<TButton>(TRect(24, 3, 34, 5), "~P~rint", cmPrint, bfNormal));
    help = dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "~H~elp", cmHelp, bfNormal));
    line->Select();
  }

  // Runs the dialog over `keys` and checks that it ends with `expected`, by a
  // button or, for cmNo, by the script's cmNo after the keys.
  void ExpectRun(std::vector<std::uint16_t> keys, std::uint16_t expected) {
    for (std::uint16_t key : keys) terminal.AddKey(key);
    if (expected == cmNo) terminal.AddEvent(CommandEvent(cmNo));
    EXPECT_EQ(Run(*dialog), expected);
    EXPECT_TRUE(terminal.ScriptDone());
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* line = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TButton* print = nullptr;
  TButton* help = nullptr;
};

TEST_F(Buttons, DrawAFaceWithAShadowAndTheTitleCentred) {
  AddSnapshot(2, 4, 34, 6);
  terminal.AddKey(kbEsc);
  Run(*dialog);
  EXPECT_EQ(app->Shots[0], Pic(R"(
    OK   ▄   Cancel ▄   Print  ▄ 
  ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀ 
   Help  ▄                       )"));
  // Gray dialog: the default button's title bright cyan on green, its shortcut
  // yellow; normal buttons black on green; the shadow black on grey.
  EXPECT_EQ(app->ShotAttr(0, {6, 4}), 0x2B);   // "O"
  EXPECT_EQ(app->ShotAttr(0, {7, 4}), 0x2E);   // "K"
  EXPECT_EQ(app->ShotAttr(0, {2, 4}), 0x70);   // column 0 is the dialog's
  EXPECT_EQ(app->ShotAttr(0, {11, 4}), 0x70);  // the shadow
  EXPECT_EQ(app->ShotAttr(0, {17, 4}), 0x20);  // "Cancel"
  EXPECT_EQ(app->ShotAttr(0, {26, 4}), 0x2E);  // "P"
  EXPECT_EQ(app->ShotAttr(0, {27, 4}), 0x20);  // "r"
}

TEST_F(Buttons, ALeftJustifiedTitleStartsAtTheLeftOfTheFace) {
  print->Flags |= bfLeftJust;
  AddSnapshot(24, 4, 34, 4);
  terminal.AddKey(kbEsc);
  Run(*dialog);
  EXPECT_EQ(app->Shots[0], "  Print  ▄ ");
}

TEST_F(Buttons, AHeldButtonLooksPressedAndPressesWhenReleasedOnIt) {
  terminal.AddPress({16, 4});
  AddSnapshot(13, 4, 23, 5);
  terminal.AddMove({30, 8});  // dragged off: it comes back up
  AddSnapshot(13, 4, 23, 5);
  terminal.AddRelease({30, 8});
  terminal.AddPress({16, 4}).AddRelease({17, 4});
  ExpectRun({}, cmCancel);
  EXPECT_EQ(app->Shots[0], Pic(R"(
   Cancel  
           )"));
  EXPECT_EQ(app->Shots[1], Pic(R"(
  Cancel ▄ 
  ▀▀▀▀▀▀▀▀ )"));
  EXPECT_EQ(app->ShotAttr(0, {14, 4}), 0x70);  // the face moved right by one
  EXPECT_EQ(app->ShotAttr(0, {15, 4}), 0x20);
}

TEST_F(Buttons, AClickOnTheShadowDoesNothing) {
  terminal.AddClick({22, 4}).AddClick({18, 5});  // Cancel's shadow column and row
  ExpectRun({}, cmNo);
}

TEST_F(Buttons, AClickPressesWithoutTakingTheFocus) {
  terminal.AddClick({27, 4});
  ExpectRun({}, cmNo);
  EXPECT_EQ(log.Joined(), "cmd 130; cmd 13");  // Print posted its command, the dialog went on
  EXPECT_EQ(dialog->Current(), line);
}

TEST_F(Buttons, TheAltLetterPressesFromAnyControlThePlainLetterOnlyInPostProcess) {
  ExpectRun({CharKeyCode('k')}, cmNo);  // typed into the line
  EXPECT_EQ(line->Text(), "k");
  ExpectRun({kbAltK}, cmOK);
  cancel->Select();
  ExpectRun({CharKeyCode('k')}, cmOK);  // a button does not take letters
}

TEST_F(Buttons, SpacePressesTheFocusedButton) {
  cancel->Select();
  ExpectRun({CharKeyCode(' ')}, cmCancel);
}

TEST_F(Buttons, ThePressPostsTheCommandSoHelpReachesTheApplication) {
  ExpectRun({kbAltH, kbAltP}, cmNo);
  EXPECT_EQ(log.Joined(), "cmd 9; cmd 130; cmd 13");
}

TEST_F(Buttons, ABroadcastButtonTellsItsOwnerAtOnce) {
  print->Flags |= bfBroadcast;
  class TListener : public TView {
   public:
    explicit TListener(EventLog& log) : TView(TRect(0, 0, 0, 0)), Log(log) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
      if (event.What == evBroadcast && event.Command == cmPrint) Log.Add("listener", "print");
    }
    EventLog& Log;
  };
  dialog->Insert(std::make_unique<TListener>(log));
  ExpectRun({kbAltP}, cmNo);
  EXPECT_EQ(log.Joined(), "listener print; cmd 13");
}

TEST_F(Buttons, TheDefaultRoleMovesToAFocusedButtonAndBack) {
  // Tab to OK, Cancel, Print, Help and back to the line.
  for (int i = 0; i < 5; ++i) {
    AddSnapshot(0, 0, 0, 0);
    terminal.AddKey(kbTab);
  }
  AddSnapshot(0, 0, 0, 0);
  ExpectRun({}, cmNo);
  auto shows = [this](std::size_t shot) {
    std::string roles;
    for (TPoint title : {TPoint{6, 4}, TPoint{16, 4}, TPoint{27, 4}, TPoint{6, 6}}) {
      std::uint8_t attr = app->ShotAttr(shot, title);
      roles += attr == 0x2B ? 'D' : (attr == 0x2F ? 'F' : '-');
    }
    return roles;
  };
  // The default title (D) moves to a focused button (F) and comes back to OK.
  EXPECT_EQ(shows(0), "D---");
  EXPECT_EQ(shows(1), "F---");
  EXPECT_EQ(shows(2), "-F--");
  EXPECT_EQ(shows(3), "--F-");
  EXPECT_EQ(shows(4), "---F");
  EXPECT_EQ(shows(5), "D---");

  // Enter in the line presses the default button; on Cancel it presses Cancel.
  ExpectRun({kbEnter}, cmOK);
  ExpectRun({kbTab, kbTab, kbEnter}, cmCancel);
}

TEST_F(Buttons, ADialogWithoutADefaultButtonIgnoresEnter) {
  ok->Flags = bfNormal;
  ok->AmDefault = false;
  ExpectRun({kbEnter}, cmNo);
}

TEST_F(Buttons, ADisabledCommandGreysTheButtonOutAndMakesItInert) {
  TView::DisableCommands({cmPrint});
  AddSnapshot(0, 0, 0, 0);
  terminal.AddKey(kbAltP).AddClick({27, 4});
  terminal.AddKey(kbTab).AddKey(kbTab).AddKey(kbTab).AddKey(
      kbTab);  // line, OK, Cancel, Help: Print is skipped
  ExpectRun({}, cmNo);
  EXPECT_EQ(app->ShotAttr(0, {27, 4}), 0x78);  // grey on green
  EXPECT_EQ(log.Joined(), "cmd 13");
  EXPECT_EQ(dialog->Current(), line);

  // Enabled again, it comes back at once.
  TView::EnableCommands({cmPrint});
  ExpectRun({kbAltP}, cmNo);
  EXPECT_EQ(log.Joined(), "cmd 13; cmd 130; cmd 13");
  EXPECT_FALSE(print->GetState(sfDisabled));
}

TEST_F(Buttons, ANewButtonOfADisabledCommandStartsDisabled) {
  TView::DisableCommands({cmPrint});
  TButton button(TRect(0, 0, 10, 2), "~P~rint", cmPrint, bfNormal);
  EXPECT_TRUE(button.GetState(sfDisabled));
  TView::EnableCommands({cmPrint});
}

}  // namespace
