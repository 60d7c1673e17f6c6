// The filter, range and lookup validators: what they admit while typing, what
// they accept as finished, and the messages they refuse with.
#include "framework/validator.h"

#include "control_test_support.h"
#include "framework/input_line.h"

namespace {

TEST(RangeValidator, AcceptsOnlyAWholeNumberWithinItsBounds) {
  TRangeValidator validator(-5, 99);
  struct Case {
    const char* Text;
    bool Valid;
  };
  for (Case c : {Case{"0", true}, Case{"99", true}, Case{"-5", true}, Case{"+7", true}, Case{"007", true},
                 Case{"100", false}, Case{"-6", false}, Case{"", false}, Case{"-", false}, Case{" 5", false},
                 Case{"5 ", false}, Case{"1-2", false}, Case{"+-1", false}, Case{"1.5", false},
                 Case{"99999999999999999999", false}}) {
    EXPECT_EQ(validator.IsValid(c.Text), c.Valid) << '"' << c.Text << '"';
  }
  // Without negative numbers in the range the minus sign cannot be typed.
  TRangeValidator positive(0, 99);
  std::string typed = "-1";
  EXPECT_FALSE(positive.IsValidInput(typed, false));
  typed = "+12";
  EXPECT_TRUE(positive.IsValidInput(typed, false));
  EXPECT_TRUE(validator.IsValidInput(typed = "-1", false));
}

TEST(FilterValidator, AdmitsOnlyItsCharacters) {
  TFilterValidator validator(".0123456789");
  std::string text = "1.05";
  EXPECT_TRUE(validator.IsValidInput(text, false));
  EXPECT_TRUE(validator.IsValid(text));
  text = "1,05";
  EXPECT_FALSE(validator.IsValidInput(text, false));
  EXPECT_FALSE(validator.IsValid("-1"));
  EXPECT_TRUE(validator.IsValid(""));
  validator.ValidChars.set(static_cast<unsigned char>('-'));  // reachable by a derived class
  EXPECT_TRUE(validator.IsValid("-1"));
}

TEST(StringLookupValidator, AcceptsTheTextsOfItsList) {
  auto strings = std::make_unique<TStringCollection>();
  strings->Insert("Ale");
  strings->Insert("Lager");
  TStringLookupValidator validator(std::move(strings));
  EXPECT_TRUE(validator.IsValid("Lager"));
  EXPECT_FALSE(validator.IsValid("lager"));
  EXPECT_FALSE(validator.IsValid("Lag"));
  auto others = std::make_unique<TStringCollection>();
  others->Insert("Stout");
  validator.NewStringList(std::move(others));
  EXPECT_FALSE(validator.IsValid("Ale"));
  EXPECT_TRUE(validator.IsValid("Stout"));
}

// A field validated on leaving: the refusal shows the validator's message and the
// focus stays on the field.
class ValidatorMessages : public ControlTest {
 protected:
  ValidatorMessages() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Hop")) {
    field = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 8, 2), 4));
    field->Options |= ofValidate;
    next = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 8, 4), 4));
    field->Select();
  }

  // Types `text`, tabs away, records the first row of the message box's text, and
  // closes the box; returns the view current after that.
  TView* LeaveWith(std::string_view text) {
    terminal.AddText(text).AddKey(kbTab);
    AddSnapshot(3, 3, 37, 3);  // the message box's text
    terminal.AddKey(kbEnter);
    TView* current = nullptr;
    AddCheck([&] { current = dialog->Current(); });
    terminal.AddEvent(CommandEvent(cmCancel));
    Run(*dialog);
    return current;
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* field = nullptr;
  TInputLine* next = nullptr;
};

TEST_F(ValidatorMessages, TheRangeValidatorNamesItsRange) {
  field->SetValidator(std::make_unique<TRangeValidator>(0, 99));
  EXPECT_EQ(LeaveWith("150"), field);
  EXPECT_EQ(app->Shots[0], "Value not in the range 0 to 99     ");
}

TEST_F(ValidatorMessages, TheFilterValidatorRefusesAForeignCharacter) {
  // Typing cannot bring one in, but a text set by the program can hold one.
  field->SetValidator(std::make_unique<TFilterValidator>("0123456789"));
  field->SetText("12a");
  EXPECT_EQ(LeaveWith(""), field);
  EXPECT_EQ(app->Shots[0], "Invalid character in input         ");
}

TEST_F(ValidatorMessages, AnAcceptedValueLetsTheFocusGo) {
  field->SetValidator(std::make_unique<TRangeValidator>(0, 99));
  terminal.AddText("42").AddKey(kbTab);
  TView* current = nullptr;
  AddCheck([&] { current = dialog->Current(); });
  terminal.AddEvent(CommandEvent(cmCancel));
  Run(*dialog);
  EXPECT_EQ(current, next);
  EXPECT_TRUE(app->Shots.empty());
}

}  // namespace
