// The status line: its look for the help context in force, keys and clicks turned
// into commands inside GetEvent (so the application's override sees them), the
// item without text whose key still works, and disabled items greyed and inert.
#include "desk_test_support.h"

namespace {

constexpr std::uint16_t hcDialogs = 10;

std::vector<TStatusDef> StatusKeys() {
  return {TStatusDef{0,
                     hcDialogs - 1,
                     {{"~F1~ Help", kbF1, cmHelp},
                      {"~F2~ Save", kbF2, cmSave},
                      {"", kbCtrlF5, cmResize},
                      {"~Alt-X~ Exit", kbAltX, cmQuit}}},
          TStatusDef{hcDialogs, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}, {"~Esc~ Cancel", kbEsc, cmCancel}}}};
}

class StatusLine : public DeskTest {
 protected:
  StatusLine() : DeskTest({}, StatusKeys()) {
    window = AddWindow(TRect(0, 0, 30, 8), "W", 1);
    field = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "field", &fieldLog));
  }

  EventLog fieldLog;  // what reached the focused view
  TWindow* window = nullptr;
  TTestControl* field = nullptr;
};

TEST_F(StatusLine, ShowsTheKeysOfTheDefinitionForTheHelpContext) {
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 11, 39, 11, " F1 Help  F2 Save  Alt-X Exit           "));
  EXPECT_EQ(terminal.AttrAt({1, 11}), 0x74);  // the key's name
  EXPECT_EQ(terminal.AttrAt({4, 11}), 0x70);
  TView::DisableCommands({cmSave});
  app->Redraw();
  EXPECT_EQ(terminal.AttrAt({10, 11}), 0x78);  // greyed, its key's name too
  EXPECT_EQ(terminal.AttrAt({13, 11}), 0x78);
  field->HelpCtx = hcDialogs + 5;
  app->Redraw();
  EXPECT_TRUE(ShowsPicture(terminal, 0, 11, 39, 11, " F1 Help  Esc Cancel                    "));
}

TEST_F(StatusLine, KeysBecomeCommandsThatTheApplicationsGetEventSees) {
  terminal.AddKey(kbF2).AddKey(kbF1);
  terminal.AddKey(kbCtrlF5).AddKey(kbRight).AddKey(kbEnter);  // the item without text
  RunToQuit();
  EXPECT_EQ(log.Joined(), "get 32; app 32; get 9; help 0; get 6");
  EXPECT_EQ(window->Origin(), (TPoint{1, 0}));
  // Also inside a modal run: the dialog's keys come through the same GetEvent.
  log.Entries.clear();
  TWindow dialog(TRect(5, 2, 25, 8), "Dialog", wnNoNumber);
  dialog.HelpCtx = 4;
  terminal.AddKey(kbF1).AddEvent(CommandEvent(cmClose));
  desktop->ExecView(&dialog);
  EXPECT_EQ(log.Joined(), "get 9; help 4; get 4");
}

TEST_F(StatusLine, AKeyWhoseCommandIsDisabledStaysAKey) {
  TView::DisableCommands({cmSave});
  terminal.AddKey(kbF2);
  field->HelpCtx = hcDialogs;  // F2 is not on this definition at all
  RunToQuit();
  field->HelpCtx = hcNone;
  terminal.AddKey(kbF2);
  RunToQuit();
  EXPECT_EQ(log.Joined(), "");
  EXPECT_EQ(
      fieldLog.Joined(),
      "field key 0x3C00; field cmd 1; field valid 1 yes; field key 0x3C00; field cmd 1; field valid 1 yes");
}

TEST_F(StatusLine, AClickOnAnItemIsItsCommandWhenReleasedOverAnItem) {
  terminal.AddPress({12, 11});
  AddSnapshot();
  terminal.AddRelease({12, 11});                                     // F2 Save
  terminal.AddPress({12, 11}).AddMove({3, 11}).AddRelease({3, 11});  // slid onto F1 Help
  terminal.AddPress({12, 11}).AddMove({12, 5}).AddRelease({12, 5});  // let go off the line
  terminal.AddClick({35, 11});                                       // no item there
  RunToQuit();
  EXPECT_EQ(app->Snapshots.at(0).Highlighted, " F2 Save ");
  EXPECT_EQ(log.Joined(), "get 32; app 32; get 9; help 0");
  TView::DisableCommands({cmSave});
  log.Entries.clear();
  terminal.AddClick({12, 11});
  RunToQuit();
  EXPECT_EQ(log.Joined(), "");
}

}  // namespace
