// The spin button: stepping and wrapping (in 64 bits at the ends of the 32-bit
// range), the arrows by mouse with auto-repeat, the keys of the group and of its
// edit field, taking typed text over, the range check, the data transfer, its
// drawing in colour and monochrome, and the edit field following its states.
#include "controls/spin_button.h"

#include <climits>
#include <cstring>

#include "control_test_support.h"

namespace {

// A spin button outside any dialog, for the arithmetic alone.
std::unique_ptr<TSpinButton> Spin(std::int32_t min, std::int32_t max, std::int32_t step, bool edit = true) {
  TRect bounds(0, 0, 8, 3);
  auto spin = std::make_unique<TSpinButton>(bounds, min, max, step, edit);
  EXPECT_EQ(bounds, TRect(0, 0, 8, 1));  // made one row high, the caller's rectangle too
  return spin;
}

TEST(SpinButton, StepsWithinItsRangeAndWrapsAtTheEnds) {
  enum class Act { kUp, kDown };
  struct Case {
    std::int32_t Min, Max, Step, Start;
    Act Action;
    std::int32_t Result;
  };
  for (const Case& c : {
           Case{1, 4, 1, 2, Act::kUp, 3},
           Case{1, 4, 1, 4, Act::kUp, 1},
           Case{1, 4, 1, 1, Act::kDown, 4},
           Case{1, 4, 1, 9, Act::kUp, 1},  // outside the range: to Min upwards
           Case{1, 4, 1, 9, Act::kDown, 4},
           Case{1, 4, 1, 0, Act::kUp, 1},
           Case{1, 4, 1, 0, Act::kDown, 4},
           Case{0, 100, 30, 90, Act::kUp, 0},
           Case{-10, 10, 5, -10, Act::kDown, 10},
           Case{-10, 10, 5, -10, Act::kUp, -5},
           Case{INT32_MIN, INT32_MAX, 1, INT32_MAX, Act::kUp, INT32_MIN},
           Case{INT32_MIN, INT32_MAX, 1, INT32_MIN, Act::kDown, INT32_MAX},
           Case{0, INT32_MAX, INT32_MAX, 1, Act::kUp, 0},
           Case{INT32_MIN, 0, 10, INT32_MIN + 5, Act::kDown, 0},
       }) {
    auto spin = Spin(c.Min, c.Max, c.Step);
    spin->SetValue(c.Start);
    if (c.Action == Act::kUp) {
      spin->Increment();
    } else {
      spin->Decrement();
    }
    EXPECT_EQ(spin->GetValue(), c.Result)
        << c.Min << ".." << c.Max << " step " << c.Step << " from " << c.Start;
    EXPECT_EQ(spin->InputLine->Text(), std::to_string(c.Result));
  }
}

TEST(SpinButton, TakesOverOnlyATypedThirtyTwoBitInteger) {
  struct Case {
    const char* Typed;
    std::int32_t Value;
  };
  for (const Case& c :
       {Case{"7", 7}, Case{"-3", -3}, Case{"+12", 12}, Case{"", 5}, Case{"-", 5}, Case{"+-2", 5},
        Case{"2147483648", 5}, Case{"-2147483648", INT32_MIN}, Case{"1 2", 5}}) {
    auto spin = Spin(-100, 100, 1);
    spin->SetValue(5);
    spin->InputLine->SetText(c.Typed);
    spin->Synchronize();
    EXPECT_EQ(spin->Value, c.Value) << '"' << c.Typed << '"';
  }
  auto locked = Spin(0, 9, 1, false);
  locked->SetValue(5);
  locked->InputLine->SetText("7");
  locked->Synchronize();
  EXPECT_EQ(locked->Value, 5);
}

TEST(SpinButton, MovesItsValueAsFourBytes) {
  auto spin = Spin(-100, 100, 1);
  EXPECT_EQ(spin->DataSize(), 4u);
  const std::int32_t in = -42;
  spin->SetData(&in);
  EXPECT_EQ(spin->InputLine->Text(), "-42");
  std::int32_t out = 0;
  spin->GetData(&out);
  EXPECT_EQ(out, -42);
}

// Spin buttons in a dialog: an editable one for 1-5 and a locked one for 1-4, at
// screen columns 2-9 and 12-19 of row 2.
class SpinButtons : public ControlTest {
 protected:
  SpinButtons() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Judge")) {
    TRect first(2, 1, 10, 2);
    editable = dialog->Insert(std::make_unique<TSpinButton>(first, 1, 5, 1, true));
    TRect second(12, 1, 20, 2);
    locked = dialog->Insert(std::make_unique<TSpinButton>(second, 1, 4, 1, false));
    other = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 10, 4), 5));
    editable->SetValue(3);
    locked->SetValue(4);
  }

  std::uint16_t RunTo(std::uint16_t command) {
    terminal.AddEvent(CommandEvent(command));
    return Run(*dialog);
  }

  std::unique_ptr<TDialog> dialog;
  TSpinButton* editable = nullptr;
  TSpinButton* locked = nullptr;
  TInputLine* other = nullptr;
};

TEST_F(SpinButtons, StepOnTheArrowsAndRepeatWhileTheButtonIsHeld) {
  // The locked one's down arrow is screen column 17, its up arrow column 18.
  std::vector<std::int32_t> values;
  for (int i = 0; i < 4; ++i) {
    terminal.AddClick({18, 2});
    AddCheck([&] { values.push_back(locked->Value); });
  }
  terminal.AddClick({16, 2});  // the blank before the down arrow
  AddCheck([&] { values.push_back(locked->Value); });
  // Held for 560 ms: the press and four repeats.
  terminal.AddPress({18, 2}).AddWait(Millis(560)).AddRelease({18, 2});
  AddCheck([&] { values.push_back(locked->Value); });
  RunTo(cmNo);
  EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2, 3, 4, 3, 4}));  // 3 + 5 steps wraps to 4
}

TEST_F(SpinButtons, TakeTypedTextOverBeforeSteppingAndRefuseItOutOfRange) {
  editable->Select();
  terminal.AddText("7").AddKey(kbUp);
  AddCheck([&] { EXPECT_EQ(editable->Value, 1); });  // 7 taken over, then wrapped to Min
  terminal.AddText("4").AddKey(kbDown);
  AddCheck([&] { EXPECT_EQ(editable->Value, 3); });
  terminal.AddKey(kbCtrlY).AddKey(kbUp);  // an empty field leaves the value as it was
  AddCheck([&] { EXPECT_EQ(editable->Value, 4); });
  // Leaving with 7 typed: the range validator refuses, and the dialog stays.
  terminal.AddText("7").AddEvent(CommandEvent(cmOK));
  AddSnapshot(3, 3, 36, 3);
  terminal.AddKey(kbEnter);
  AddCheck([&] { EXPECT_EQ(editable->Value, 7); });
  terminal.AddKey(kbCtrlY).AddText("5");
  EXPECT_EQ(RunTo(cmOK), cmOK);
  EXPECT_EQ(editable->Value, 5);
  ASSERT_EQ(app->Shots.size(), 1u);
  EXPECT_EQ(app->Shots[0], "Value not in the range 1 to 5     ");
}

TEST_F(SpinButtons, HomeAndEndSetTheEndsOnlyWhereTheFieldDoesNotTakeThem) {
  editable->Select();
  terminal.AddKey(kbHome).AddKey(kbEnd).AddKey(kbRight).AddKey(kbLeft);
  AddCheck([&] { EXPECT_EQ(editable->Value, 3); });  // the cursor moved instead
  terminal.AddKey(kbTab).AddText("2").AddKey(kbHome);
  AddCheck([&] {
    EXPECT_EQ(locked->Value, 4);  // nothing typed into the locked field
    EXPECT_EQ(locked->InputLine->Text(), "4");
  });
  terminal.AddKey(kbEnd);
  AddCheck([&] { EXPECT_EQ(locked->Value, 1); });
  terminal.AddKey(kbRight).AddKey(kbUp);
  AddCheck([&] { EXPECT_EQ(locked->Value, 3); });
  terminal.AddKey(kbLeft).AddKey(kbDown);
  RunTo(cmNo);
  EXPECT_EQ(locked->Value, 1);
}

TEST_F(SpinButtons, DrawTheArrowsInTheButtonColoursOfTheirState) {
  struct Case {
    PaletteMode Mode;
    std::uint8_t Selected, Normal, Disabled;
  };
  for (const Case& c :
       {Case{PaletteMode::kColor, 0x2F, 0x20, 0x78}, Case{PaletteMode::kMonochrome, 0x70, 0x07, 0x08}}) {
    AppPalette = c.Mode;
    const std::size_t shot = app->Shots.size();
    editable->Select();
    AddSnapshot(2, 2, 19, 2);
    AddCheck([&] { locked->SetState(sfDisabled, true); });
    AddSnapshot(2, 2, 19, 2);
    AddCheck([&] { locked->SetState(sfDisabled, false); });
    RunTo(cmNo);
    EXPECT_EQ(app->Shots[shot], "  3  ↓↑     4  ↓↑ ");
    EXPECT_EQ(app->ShotAttr(shot, {6, 2}), c.Selected);
    EXPECT_EQ(app->ShotAttr(shot, {16, 2}), c.Normal);
    EXPECT_EQ(app->ShotAttr(shot + 1, {16, 2}), c.Disabled);
  }
  AppPalette = PaletteMode::kColor;
}

TEST_F(SpinButtons, KeepTheEditFieldInStepWithTheirOwnState) {
  // Losing the focus leaves the field usable; only the button's own disabling, or
  // typing not allowed, locks it.
  editable->Select();
  other->Select();
  EXPECT_FALSE(editable->InputLine->GetState(sfDisabled));
  editable->SetState(sfDisabled, true);
  EXPECT_TRUE(editable->InputLine->GetState(sfDisabled));
  editable->SetState(sfDisabled, false);
  EXPECT_FALSE(editable->InputLine->GetState(sfDisabled));
  EXPECT_TRUE(locked->InputLine->GetState(sfDisabled));
  locked->SetState(sfDisabled, false);
  EXPECT_TRUE(locked->InputLine->GetState(sfDisabled));
  EXPECT_TRUE(editable->InputLine->GetState(sfSelected));
}

}  // namespace
