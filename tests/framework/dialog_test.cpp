// Dialogs: ending commands, Esc and Enter, validation of the controls on closing,
// centring, the palettes, the dialog set up as a numbered window, and a dialog of
// every control whose transfer record round-trips byte for byte.
#include "framework/dialog.h"

#include <cstring>

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/collection.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/list_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "framework/unaligned.h"
#include "framework/validator.h"
#include "text/str.h"

namespace {

class Dialogs : public ControlTest {
 protected:
  // Selecting the name line last gives each test the same starting focus, whatever was inserted
  // after it.
  Dialogs() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Details")) {
    name = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 20, 2), 15));
    age = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 6, 4), 2));
    ok = dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "OK", cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(14, 5, 24, 7), "Cancel", cmCancel, bfNormal));
    name->Select();
  }

  // Appends the keys to the events a test has already queued, then runs the dialog modally. The
  // ScriptDone check catches a dialog that closed too early: the right result with keys left over
  // still fails.
  std::uint16_t RunWith(std::vector<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal.AddKey(key);
    std::uint16_t result = Run(*dialog);
    EXPECT_TRUE(terminal.ScriptDone());
    return result;
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* name = nullptr;
  TInputLine* age = nullptr;
  TButton* ok = nullptr;
};

// One dialog object serves all these runs, as ending a modal run leaves it with the fixture. Each
// command is queued before an empty key list, so it alone must end the run.
TEST_F(Dialogs, EndWithTheirCommandsEscCancelsEnterPressesTheDefault) {
  EXPECT_EQ(RunWith({kbEsc}), cmCancel);
  EXPECT_EQ(RunWith({kbEnter}), cmOK);
  for (std::uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
    terminal.AddEvent(CommandEvent(command));
    EXPECT_EQ(RunWith({}), command);
  }
  // Any other command passes on (to the application, which logs it).
  terminal.AddEvent(CommandEvent(cmHelp));
  // The Esc is needed because cmHelp does not end the dialog. A result of cmHelp, or an unread
  // Esc, would show that it did.
  EXPECT_EQ(RunWith({kbEsc}), cmCancel);
}

TEST_F(Dialogs, EnterGoesToTheFocusedControlFirst) {
  auto* memo = dialog->Insert(std::make_unique<TTestControl>(TRect(22, 1, 28, 2), "memo", &log));
  // With Enter taken here the default button never sees it, so the run goes on to Esc. Had OK been
  // pressed, the result would be cmOK and Esc would stay in the script.
  memo->Takes = {kbEnter};
  EXPECT_EQ(RunWith({kbEnter, kbEsc}), cmCancel);
  EXPECT_EQ(log.Entries.front(), "memo key 0x1C0D");
}

TEST_F(Dialogs, InAModelessDialogEscDoesNothing) {
  // The desktop owns the dialog from here on and the fixture's pointer is null, so the test goes
  // on with the returned raw pointer.
  TDialog* modeless = desktop->Insert(std::move(dialog));
  terminal.AddKey(kbEsc).AddEvent(CommandEvent(cmOK));
  // Runs after Esc and cmOK have been handled; an owner that is still the desktop means neither of
  // them closed the dialog.
  AddCheck([&] { EXPECT_EQ(modeless->Owner(), desktop); });
  terminal.AddEvent(CommandEvent(cmQuit));
  app->Run();
  EXPECT_EQ(log.Joined(), "cmd 10; cmd 1");  // no cmCancel from Esc; OK came through unanswered
}

TEST_F(Dialogs, ClosingAsksEveryControlAndARefusalKeepsItOpenOnThatControl) {
  // Logs each question before answering it, so the log shows when the dialog asked and for which
  // command. Text of any kind is accepted, and cmCancel passes even when the line is empty.
  class TRequired : public TInputLine {
   public:
    TRequired(const TRect& bounds, EventLog& log) : TInputLine(bounds, 2), Log(log) {}
    bool Valid(std::uint16_t command) override {
      Log.Add("age", "valid " + std::to_string(command));
      return command == cmCancel || !Data.empty();
    }
    EventLog& Log;
  };
  // Delete hands back ownership and the result is dropped, so the old line is destroyed here; age
  // must be set again before it is used.
  dialog->Delete(age);
  age = dialog->Insert(std::make_unique<TRequired>(TRect(2, 3, 6, 4), log));
  // Starting on the name line makes the later focus on age the result of the refusal, not of the
  // insertion.
  name->Select();
  TView* current = nullptr;
  terminal.AddKey(kbEnter);  // refused: the age line takes the focus
  // The check is part of the script: it records the focus after the refused Enter and before the
  // text that mends the field.
  AddCheck([&] { current = dialog->Current(); });
  terminal.AddText("12").AddKey(kbEnter);
  EXPECT_EQ(RunWith({}), cmOK);
  EXPECT_EQ(current, age);
  // Each Enter logs command 10 and then the question to the age line. The first is refused on
  // empty text and the second accepted with "12".
  EXPECT_EQ(log.Joined(), "cmd 10; age valid 10; cmd 10; age valid 10");

  // Cancel asks no control.
  log.Entries.clear();
  // The empty line would refuse cmOK again, so a cancel that succeeds without an "age valid 11"
  // entry shows the control was not asked.
  age->SetText("");
  EXPECT_EQ(RunWith({kbEsc}), cmCancel);
  EXPECT_EQ(log.Joined(), "cmd 11");
}

TEST_F(Dialogs, LeavingAFieldWithOfValidateIsRefusedUntilItsValueIsValid) {
  age->SetValidator(std::make_unique<TRangeValidator>(1, 12));
  // Without this option the range would not hold back the Tab below; it ties the check to losing
  // the focus, apart from closing the dialog.
  age->Options |= ofValidate;
  age->Select();
  TView* afterRefusal = nullptr;
  TView* afterFix = nullptr;
  terminal.AddText("0").AddKey(kbTab).AddKey(kbEnter);  // the range message, closed
  AddCheck([&] { afterRefusal = dialog->Current(); });
  // Back removes the refused 0 and 9 lies within 1 to 12, so Shift-Tab may now move back to the
  // name line.
  terminal.AddKey(kbBack).AddText("9").AddKey(kbShiftTab);
  AddCheck([&] { afterFix = dialog->Current(); });
  EXPECT_EQ(RunWith({kbEsc}), cmCancel);
  EXPECT_EQ(afterRefusal, age);
  EXPECT_EQ(afterFix, name);
}

TEST_F(Dialogs, ACentredDialogIsPlacedInTheMiddleOfTheDesktop) {
  // Set before the run, since the placing is done when the dialog enters the desktop.
  dialog->Options |= ofCentered;
  AddCheck([&] { EXPECT_EQ(dialog->Origin(), (TPoint{5, 1})); });  // (40 - 30) / 2, (10 - 8) / 2
  EXPECT_EQ(RunWith({kbEsc}), cmCancel);
}

TEST_F(Dialogs, UseTheGrayBlueOrCyanPalette) {
  struct Case {
    int Palette;
    std::uint8_t Frame;
    std::uint8_t Button;
  };
  for (Case c :
       {Case{dpGrayDialog, 0x7F, 0x70}, Case{dpBlueDialog, 0x1F, 0x10}, Case{dpCyanDialog, 0x3F, 0x30}}) {
    dialog->Palette = c.Palette;
    // Queued ahead of Esc so that the picture is taken while the dialog is open. Each pass adds
    // one shot, which is why the last one is read below.
    AddSnapshot(0, 0, 0, 0);
    EXPECT_EQ(RunWith({kbEsc}), cmCancel);
    // The desktop starts at screen row 1, so {0, 1} is the dialog's top left corner. The OK button
    // ends at column 11 and its second row, 5 in the dialog, is row 6 on the screen.
    EXPECT_EQ(app->ShotAttr(app->Shots.size() - 1, {0, 1}), c.Frame) << c.Palette;
    EXPECT_EQ(app->ShotAttr(app->Shots.size() - 1, {11, 6}), c.Button) << c.Palette;  // a button's shadow
  }
}

TEST_F(Dialogs, ADialogSetUpAsAWindowIsNumberedAndResizable) {
  auto* window = desktop->Insert(std::make_unique<TDialog>(
      TRect(0, 0, 30, 8), "Log", 3, wfMove | wfGrow | wfClose | wfZoom, gfGrowHiX | gfGrowHiY, dpBlueDialog));
  auto* other = desktop->Insert(std::make_unique<TWindow>(TRect(5, 2, 35, 9), "Other", 1));
  // The window inserted last is current, so Alt-3 has a real change of selection to make.
  EXPECT_EQ(desktop->Current(), other);
  terminal.AddKey(kbAlt3);
  AddCheck([&] {
    EXPECT_EQ(desktop->Current(), window);
    EXPECT_NE(Screen(0, 1, 29, 1).find("3"), std::string::npos) << Screen(0, 1, 29, 1);
  });
  terminal.AddEvent(CommandEvent(cmZoom));
  AddCheck([&] { EXPECT_EQ(window->Size(), desktop->Size()); });
  terminal.AddEvent(CommandEvent(cmQuit));
  app->Run();
  EXPECT_EQ(window->Number, 3);
  EXPECT_EQ(window->GrowMode, gfGrowHiX | gfGrowHiY);
  // Compares addresses: the dialog must return the shared palette object itself, not an equal
  // copy.
  EXPECT_EQ(&window->GetPalette(), &kBlueDialogPalette);
}

// A dialog of every control with data, in insertion order.
struct EveryControlRecord {
  Str<15> Name;
  Unaligned<std::uint16_t> Marks;
  Unaligned<std::uint16_t> Method;
  TListBoxRec Styles;
  Str<5> Gravity;
};
// Each string takes one byte more than its capacity. With 8-byte pointers the sum is 16 + 2 + 2 +
// 8 + 2 + 6 = 36. An alignment of 1 rules out padding, so the fields lie end to end as the
// controls' data does.
static_assert(sizeof(EveryControlRecord) == 16 + 2 + 2 + sizeof(TCollection*) + 2 + 6);
static_assert(alignof(EveryControlRecord) == 1);

// The order of insertion fixes both the order of the data in the record and the path of Tab.
// Labels, history, scroll bar, static text and buttons add no bytes, so they may stand between the
// fields.
class EveryControl : public ControlTest {
 protected:
  EveryControl() : ControlTest({60, 20}), dialog(std::make_unique<TDialog>(TRect(0, 0, 58, 16), "All")) {
    styles.Insert("Ale");
    styles.Insert("Lager");
    styles.Insert("Stout");
    auto* nameLine = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 1, 30, 2), 15));
    dialog->Insert(std::make_unique<TLabel>(TRect(1, 1, 11, 2), "~N~ame", nameLine));
    dialog->Insert(std::make_unique<THistory>(TRect(30, 1, 33, 2), nameLine, 10));
    dialog->Insert(
        std::make_unique<TCheckBoxes>(TRect(2, 3, 20, 5), std::vector<std::string>{"~T~ext", "~S~tats"}));
    dialog->Insert(std::make_unique<TRadioButtons>(TRect(22, 3, 44, 5),
                                                   std::vector<std::string>{"~E~xtract", "~A~ll grain"}));
    auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(20, 6, 21, 10)));
    dialog->Insert(std::make_unique<TListBox>(TRect(2, 6, 20, 10), 1, bar));
    dialog->Insert(std::make_unique<TStaticText>(TRect(23, 7, 40, 8), "Starting gravity"));
    dialog->Insert(std::make_unique<TInputLine>(TRect(42, 7, 49, 8), 5));
    dialog->Insert(std::make_unique<TButton>(TRect(2, 12, 12, 14), "O~K~", cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(14, 12, 24, 14), "Cancel", cmCancel, bfNormal));
    nameLine->Select();
  }

  // Declared before the dialog and so destroyed after it, because the list box is given a pointer
  // to this collection.
  TStringCollection styles;
  std::unique_ptr<TDialog> dialog;
};

TEST_F(EveryControl, TheTransferRecordRoundTripsByteForByte) {
  // An assertion that stops the test: SetData and GetData work on raw memory, and a larger size
  // would run past the record.
  ASSERT_EQ(dialog->DataSize(), sizeof(EveryControlRecord));
  EveryControlRecord in;
  in.Name = "Dry Irish";
  in.Marks = 0b10;
  in.Method = 1;
  in.Styles.Items = &styles;
  in.Styles.Selection = 2;
  in.Gravity = "1.048";
  dialog->SetData(&in);
  EveryControlRecord out;
  dialog->GetData(&out);
  // Compares whole fields, including string bytes beyond the text, so a control that carried over
  // only the visible characters could fail.
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);

  // Edited in the dialog, the record tells every change.
  terminal.AddText("er").AddKey(kbTab).AddKey(CharKeyCode(' ')).AddKey(kbTab).AddKey(kbUp).AddKey(kbTab);
  // The space added the first box to 0b10, giving 0b11, and the first Up moved the radio buttons
  // from 1 to 0. This Up moves the list from 2 to 1, and Enter presses the default OK.
  terminal.AddKey(kbUp).AddKey(kbEnter);
  EXPECT_EQ(Run(*dialog), cmOK);
  dialog->GetData(&out);
  EXPECT_EQ(out.Name.View(), "er");  // the selected name was typed over
  EXPECT_EQ(out.Marks.Get(), 0b11);
  EXPECT_EQ(out.Method.Get(), 0);
  EXPECT_EQ(out.Styles.Items.Get(), &styles);
  EXPECT_EQ(out.Styles.Selection.Get(), 1);
  EXPECT_EQ(out.Gravity.View(), "1.048");
}

}  // namespace
