// Modal runs: ExecView and EndModal, what is saved and restored around a run,
// nested runs, views inserted during a run, quitting through Valid(cmQuit), and the
// application's GetEvent seen from inside a dialog.
#include "view_test_support.h"

namespace {

class Modal : public AppTest {
 protected:
  Modal() {
    editor = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 40, 10), "Editor"));
    field = editor->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "field", &log));
  }

  // A dialog with one control that takes `keys`.
  std::unique_ptr<TTestWindow> MakeDialog(const char* name, TRect bounds,
                                          std::vector<std::uint16_t> keys = {}) {
    auto dialog = std::make_unique<TTestWindow>(bounds, name, kGrayDialogPalette);
    auto* control = dialog->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), name, &log));
    control->Takes = std::move(keys);
    return dialog;
  }

  TTestWindow* editor = nullptr;
  TTestControl* field = nullptr;
};

TEST_F(Modal, ExecViewReturnsTheEndingCommandAndGivesEverythingBack) {
  auto dialog = MakeDialog("ask", TRect(5, 2, 25, 7), {kbF2});
  auto* control = static_cast<TTestControl*>(dialog->Current());
  TCommandSet before = TView::GetCommands();
  bool editorSelectedDuring = false;
  bool editorFocusedDuring = true;
  control->OnKey = [&](TTestControl&, std::uint16_t) {
    TView::DisableCommands({cmSave});
    editorSelectedDuring = editor->GetState(sfSelected);
    editorFocusedDuring = editor->GetState(sfFocused);
  };
  terminal.AddKey(kbF2).AddEvent(Command(cmYes));
  EXPECT_EQ(desktop->ExecView(dialog.get()), cmYes);

  EXPECT_TRUE(editorSelectedDuring);  // the window beneath stays selected
  EXPECT_FALSE(editorFocusedDuring);
  EXPECT_EQ(TView::GetCommands(), before);
  EXPECT_EQ(desktop->Current(), editor);
  EXPECT_TRUE(field->GetState(sfFocused));
  EXPECT_EQ(dialog->Owner(), nullptr);  // borrowed for the run only
  EXPECT_FALSE(dialog->GetState(sfModal));
  EXPECT_EQ(desktop->Count(), 2u);
}

TEST_F(Modal, ThreeNestedRunsEachEndWithTheirOwnCommand) {
  auto list = MakeDialog("list", TRect(1, 1, 30, 9), {kbF2});
  auto edit = MakeDialog("edit", TRect(3, 2, 28, 8), {kbF2});
  auto box = MakeDialog("box", TRect(6, 3, 24, 7));
  std::vector<std::uint16_t> results;
  static_cast<TTestControl*>(list->Current())->OnKey = [&](TTestControl&, std::uint16_t) {
    results.push_back(desktop->ExecView(edit.get()));
  };
  static_cast<TTestControl*>(edit->Current())->OnKey = [&](TTestControl&, std::uint16_t) {
    results.push_back(desktop->ExecView(box.get()));
  };
  // list: F2 opens edit; edit: F2 opens the box; the box shows over both.
  terminal.AddKey(kbF2).AddKey(kbF2).AddKey(kbEnter).AddKey(kbEsc).AddEvent(Command(cmNo));
  results.push_back(desktop->ExecView(list.get()));
  EXPECT_EQ(results, (std::vector<std::uint16_t>{cmOK, cmCancel, cmNo}));
  // Each run ends after its view agreed to the ending command.
  EXPECT_EQ(log.Joined(),
            "list key 0x3C00; edit key 0x3C00; box key 0x1C0D; box valid 10 yes; edit key 0x011B; edit valid "
            "11 yes; "
            "list cmd 13; list valid 13 yes");
  EXPECT_EQ(desktop->Current(), editor);
}

TEST_F(Modal, TheInnermostRunIsDrawnInFront) {
  auto list = MakeDialog("list", TRect(1, 1, 14, 6), {kbF2});
  auto box = MakeDialog("box", TRect(9, 3, 20, 8));
  static_cast<TTestControl*>(list->Current())->OnKey = [&](TTestControl&, std::uint16_t) {
    desktop->ExecView(box.get());
  };
  std::string during;
  static_cast<TTestControl*>(box->Current())->Takes = {kbF3};
  static_cast<TTestControl*>(box->Current())->OnKey = [&](TTestControl&, std::uint16_t) {
    app->Redraw();
    during = terminal.Picture(0, 1, 21, 9);
  };
  terminal.AddKey(kbF2).AddKey(kbF3).AddKey(kbEsc).AddKey(kbEsc);
  desktop->ExecView(list.get());
  EXPECT_EQ(during, R"(╔════════════════Edito
║╔═══list════╗        
║║list       ║        
║║       ╔═══box═══╗  
║║       ║box      ║  
║╚═══════║         ║  
║        ║         ║  
║        ╚═════════╝  
║                     )");
}

// A right click in a date field opens a calendar window on the desktop while the
// dialog runs: it is drawn, and the dialog keeps the keys until it ends.
TEST_F(Modal, AWindowInsertedDuringARunStaysBehindItUntilTheRunEnds) {
  auto dialog = MakeDialog("dlg", TRect(2, 1, 16, 6), {kbF4});
  TTestWindow* calendar = nullptr;
  auto* control = static_cast<TTestControl*>(dialog->Current());
  control->OnKey = [&](TTestControl&, std::uint16_t) {
    calendar = desktop->Insert(std::make_unique<TTestWindow>(TRect(10, 3, 24, 8), "Cal"));
    calendar->Insert(std::make_unique<TTestControl>(TRect(1, 1, 6, 2), "cal", &log));
  };
  std::string during;
  terminal.AddKey(kbF4).AddKey(kbF5);
  control->Takes.push_back(kbF5);
  control->OnKey = [&, first = control->OnKey](TTestControl& self, std::uint16_t key) {
    if (key == kbF4) return first(self, key);
    during = terminal.Picture(0, 1, 24, 9);
  };
  terminal.AddKey(kbEnter);
  EXPECT_EQ(desktop->ExecView(dialog.get()), cmOK);
  EXPECT_EQ(during, R"(╔════════════════Editor══
║f╔════dlg═════╗         
║ ║dlg         ║         
║ ║            ║al─────┐ 
║ ║            ║       │ 
║ ╚════════════╝       │ 
║         │            │ 
║         └────────────┘ 
║                        )");
  EXPECT_EQ(log.Joined(), "dlg key 0x3E00; dlg key 0x3F00; dlg key 0x1C0D; dlg valid 10 yes");
  // Afterwards the window that had the focus has it again; the new one is just there.
  EXPECT_EQ(desktop->Current(), editor);
  EXPECT_TRUE(field->GetState(sfFocused));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->Owner(), desktop);
  calendar->Select();
  EXPECT_TRUE(calendar->GetState(sfFocused));
}

TEST_F(Modal, QuitEndsOnlyWhenEveryWindowAgrees) {
  int asked = 0;
  // A modified window asks whether to save; Esc cancels and keeps the program running.
  editor->OnValid = [&](std::uint16_t command) {
    if (command != cmQuit) return true;
    ++asked;
    auto question = MakeDialog("Save?", TRect(5, 2, 25, 7));
    return desktop->ExecView(question.get()) != cmCancel;
  };
  field->Takes = {kbF3};
  terminal.AddKey(kbAltX).AddKey(kbEsc).AddKey(kbF3).AddKey(kbAltX).AddKey(kbEnter);
  app->Run();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(terminal.ScriptDone());
  EXPECT_EQ(
      log.Joined(),
      "field cmd 1; Save? key 0x011B; Save? valid 11 yes; field key 0x3D00; field cmd 1; Save? key 0x1C0D; "
      "Save? valid 10 yes; field valid 1 yes");
}

TEST_F(Modal, F1InsideADialogReachesTheApplicationsGetEvent) {
  auto dialog = MakeDialog("dlg", TRect(2, 1, 16, 6));
  dialog->HelpCtx = 13;
  terminal.AddKey(kbF1).AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(dialog.get()), cmCancel);
  EXPECT_EQ(appLog.Joined(), "app cmd 9; app help 13");
  EXPECT_EQ(log.Joined(), "dlg key 0x011B; dlg valid 11 yes");
}

// A combo box's drop-down runs modally in its dialog, not on the desktop.
TEST_F(Modal, AViewRunsModallyInsideADialogWithTheDialogsColours) {
  auto dialog = MakeDialog("dlg", TRect(2, 1, 22, 9), {kbDown});
  static constexpr TPalette kDropDown{19, 19, 21, 24, 25, 19, 20};
  TTestWindow* shown = dialog.get();
  std::uint8_t dropDownText = 0;
  static_cast<TTestControl*>(dialog->Current())->OnKey = [&](TTestControl&, std::uint16_t) {
    auto dropDown = std::make_unique<TTestWindow>(TRect(1, 2, 12, 6), "", kDropDown);
    auto* item = dropDown->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "item", &log));
    item->Takes = {kbF3};
    item->OnKey = [&](TTestControl& self, std::uint16_t) { dropDownText = self.Owner()->MapColor(6); };
    EXPECT_EQ(shown->ExecView(dropDown.get()), cmOK);
    EXPECT_EQ(item->Owner(), dropDown.get());
    EXPECT_EQ(dropDown->Owner(), nullptr);
  };
  terminal.AddKey(kbDown).AddKey(kbF3).AddKey(kbEnter).AddKey(kbEsc);
  EXPECT_EQ(desktop->ExecView(dialog.get()), cmCancel);
  // Drop-down entry 6 -> dialog entry 19 -> application entry 50.
  EXPECT_EQ(dropDownText, StandardAppPalette(PaletteMode::kColor)[50]);
  EXPECT_EQ(log.Joined(),
            "dlg key 0x5000; item key 0x3D00; item key 0x1C0D; item valid 10 yes; dlg key 0x011B; dlg valid "
            "11 yes");
  EXPECT_EQ(dialog->Current()->Owner(), dialog.get());
  EXPECT_EQ(dialog->Count(), 1u);
}

TEST_F(Modal, ExecViewCentresAndValidViewRejects) {
  auto dialog = MakeDialog("dlg", TRect(0, 0, 20, 6));
  dialog->Options |= ofCentered;
  terminal.AddKey(kbEsc);
  desktop->ExecView(dialog.get());
  EXPECT_EQ(dialog->GetBounds(), TRect(10, 2, 30, 8));  // centred on the 40x10 desktop

  auto refusing = MakeDialog("bad", TRect(0, 0, 20, 6));
  refusing->OnValid = [](std::uint16_t) { return false; };
  static_cast<TTestControl*>(refusing->Current())->Refuses = {cmValid};
  EXPECT_EQ(app->ValidView(std::move(refusing)), nullptr);
  EXPECT_EQ(app->OutOfMemoryCalls, 1);
  EXPECT_EQ(app->ValidView(std::unique_ptr<TTestWindow>()), nullptr);
  EXPECT_EQ(app->OutOfMemoryCalls, 2);
  EXPECT_NE(app->ValidView(MakeDialog("good", TRect(0, 0, 20, 6))), nullptr);
  EXPECT_EQ(app->OutOfMemoryCalls, 2);
}

}  // namespace
