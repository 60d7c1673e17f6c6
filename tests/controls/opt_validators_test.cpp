// The optional validators: blank text accepted, the rest checked after its leading
// blanks (a field loaded flush right stays editable), strict decimal reals, the
// empty forms of a date picture, and the messages they refuse with.
#include "controls/opt_validators.h"

#include "control_test_support.h"
#include "framework/input_line.h"

namespace {

// Pairs a text with the verdict IsValid must return for it. The tables below mix near misses with
// accepted texts to mark where each rule ends.
struct Case {
  const char* Text;
  bool Valid;
};

// Being a template, it takes each validator as its own type. A wrong verdict doesn't stop the rest
// of the table, and the quotes in the message make blank texts visible.
template <class V>
void ExpectVerdicts(V& validator, std::initializer_list<Case> cases) {
  for (Case c : cases) EXPECT_EQ(validator.IsValid(c.Text), c.Valid) << '"' << c.Text << '"';
}

TEST(OptRangeValidator, AcceptsBlankTextAndANumberAfterLeadingBlanks) {
  // Both bounds belong to the range: 0 and 99 pass, -1 and 100 fail. Blanks are forgiven only in
  // front, so "  12" passes but "12 " fails.
  TOptRangeValidator validator(0, 99);
  ExpectVerdicts(validator, {{"", true},
                             {"   ", true},
                             {"12", true},
                             {"  12", true},
                             {"+7", true},
                             {"0", true},
                             {"99", true},
                             {"100", false},
                             {"-1", false},
                             {"12 ", false},
                             {"1 2", false},
                             {"1.5", false},
                             {" -", false}});
}

TEST(OptRealRangeValidator, AcceptsBlankTextAndAStrictDecimalWithinItsBounds) {
  // The one decimal given here doesn't limit what may be typed: "1.90000" passes because it equals
  // the upper bound, while "1.91" fails for exceeding it. "1e0" would be 1, within the bounds, so
  // it is refused for its form alone.
  TOptRealRangeValidator validator(4, 1, 0, 1.9);
  ExpectVerdicts(validator, {{"", true},
                             {"  ", true},
                             {"1.9", true},
                             {"0", true},
                             {" 1.5", true},
                             {".5", true},
                             {"1.", true},
                             {"1.90000", true},
                             {"2", false},
                             {"1.91", false},
                             {".", false},
                             {"1.2.3", false},
                             {"1,5", false},
                             {"-1", false},
                             {"1.5 ", false},
                             {"1e0", false}});
}

TEST(OptPXPictureValidator, AcceptsTheEmptyFormsOfItsPictureAndFullMatches) {
  // An empty form may stop after the last slash or carry some of the year's blanks. Once a digit
  // appears the whole picture must be filled, which "  /  /19" and "12/31/93" don't do.
  TOptPXPictureValidator date("##/##/####", true);
  ExpectVerdicts(date, {{"", true},
                        {"          ", true},
                        {"  /  /    ", true},
                        {"  /  /", true},
                        {"  /  /  ", true},
                        {"12/31/1993", true},
                        {"12/31/93", false},
                        {"/", false},
                        {"  /  /19", false},
                        {"ab/cd/efgh", false}});
  // A picture with optional parts has no single empty form: only blanks count.
  TOptPXPictureValidator digits("[#][#]", false);
  ExpectVerdicts(digits, {{"", true}, {"  ", true}, {"12", true}, {"1a", false}});
}

TEST(OptValidators, LetAFieldLoadedFlushRightBeEditedInPlace) {
  struct InputCase {
    TValidator* Validator;
    std::string Text;
    bool Admitted;
  };
  // The cases hold plain pointers to these two validators, so both must outlive the loop.
  TOptRangeValidator range(0, 99);
  TOptRealRangeValidator real(5, 1, 0, 999);
  for (const InputCase& c :
       {InputCase{&range, " 12", true}, InputCase{&range, "  1", true}, InputCase{&range, " 1 2", false},
        InputCase{&range, "1a", false}, InputCase{&real, " 12.5", true}, InputCase{&real, " 12.", true},
        InputCase{&real, " 1 2", false}, InputCase{&real, "-1", false}}) {
    // IsValidInput may change the string it is given, so it gets a copy to compare with the case's
    // text afterwards.
    std::string text = c.Text;
    EXPECT_EQ(c.Validator->IsValidInput(text, false), c.Admitted) << '"' << c.Text << '"';
    EXPECT_EQ(text, c.Text);  // nothing filled in or trimmed
  }
}

TEST(OptRealRangeValidator, NamesItsBoundsInItsWidthAndDecimals) {
  EXPECT_EQ(TOptRealRangeValidator(5, 3, 0, 1.9).ErrorText(), "Value is not in the range 0.000 to 1.900.");
  // Each bound is padded to the width: in four columns 0 becomes " 0.0", hence the two blanks
  // after "range".
  EXPECT_EQ(TOptRealRangeValidator(4, 1, 0, 99).ErrorText(), "Value is not in the range  0.0 to 99.0.");
  // At full width the message would need 26 + 60 + 4 + 60 + 1 = 151 characters, yet it must come
  // out as 80.
  TOptRealRangeValidator wide(60, 1, 0, 1);
  EXPECT_EQ(wide.ErrorText().size(), 80u);
}

// A field validated on leaving, refusing with each validator's message.
class OptValidatorMessages : public ControlTest {
 protected:
  OptValidatorMessages()
      : ControlTest({50, 12}), dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 6), "Log")) {
    field = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 1, 9, 2), 5));
    // Without this flag Tab would leave the field unchecked and no message would appear.
    field->Options |= ofValidate;
    // Gives Tab somewhere to go, so that staying on the first field proves a refusal.
    dialog->Insert(std::make_unique<TInputLine>(TRect(2, 3, 9, 4), 5));
    field->Select();
  }

  // Types `text` into the field, tabs away and returns the message box's two text
  // rows (empty when no box came), closing the box.
  std::string LeaveWith(std::unique_ptr<TValidator> validator, std::string_view text) {
    field->SetValidator(std::move(validator));
    // These calls only queue events, which Run then plays in order. The snapshot must precede
    // Enter, which closes the box, and cmCancel ends the dialog although the field still holds
    // refused text.
    terminal.AddText(text).AddKey(kbTab);
    AddSnapshot(8, 3, 41, 4);
    terminal.AddKey(kbEnter).AddEvent(CommandEvent(cmCancel));
    Run(*dialog);
    return app->Shots.empty() ? std::string() : app->Shots[0];
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* field = nullptr;
};

TEST_F(OptValidatorMessages, TheRealRangeValidatorShowsItsFormattedBounds) {
  // "Value is not in the range 0.000 to" fills the 34 captured columns exactly, so the upper bound
  // wraps to the second row.
  EXPECT_EQ(LeaveWith(std::make_unique<TOptRealRangeValidator>(5, 3, 0, 1.9), "1.91"), Pic(R"(
Value is not in the range 0.000 to
1.900.                            )"));
  // A refusal neither clears nor corrects the text, and the focus stays on the field.
  EXPECT_EQ(field->Text(), "1.91");
  EXPECT_EQ(dialog->Current(), field);
}

TEST_F(OptValidatorMessages, TheRangeValidatorUsesTheFrameworksMessage) {
  // This shorter wording fits on one row, so the second must be blank.
  EXPECT_EQ(LeaveWith(std::make_unique<TOptRangeValidator>(0, 99), "150"), Pic(R"(
Value not in the range 0 to 99    
                                  )"));
}

}  // namespace
