// Labels: the text from column 1 in the label colours, highlighted while the linked
// control is focused, and focusing that control by shortcut and by click.
#include "framework/label.h"

#include "control_test_support.h"
#include "framework/button.h"
#include "framework/input_line.h"

namespace {

class Labels : public ControlTest {
 protected:
  Labels() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 8), "Hops")) {
    name = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 1, 28, 2), 15));
    dialog->Insert(std::make_unique<TLabel>(TRect(1, 1, 11, 2), "Hop ~N~ame", name));
    aau = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 3, 18, 4), 4));
    dialog->Insert(std::make_unique<TLabel>(TRect(1, 3, 10, 4), "Hop ~A~AU", aau));
    ok = dialog->Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "OK", cmOK, bfDefault));
    name->Select();
  }

  // Runs the dialog over `keys` and returns the focused line at the end (cmOK).
  TView* FocusedAfter(std::vector<std::uint16_t> keys) {
    for (std::uint16_t key : keys) terminal.AddKey(key);
    terminal.AddEvent(CommandEvent(cmOK));
    EXPECT_EQ(Run(*dialog), cmOK);
    return dialog->Current();
  }

  std::unique_ptr<TDialog> dialog;
  TInputLine* name = nullptr;
  TInputLine* aau = nullptr;
  TButton* ok = nullptr;
};

TEST_F(Labels, DrawTheTextFromColumnOneHighlightedWhileTheLinkIsFocused) {
  AddSnapshot(1, 2, 11, 4);
  terminal.AddKey(kbTab);
  AddSnapshot(1, 2, 11, 4);
  terminal.AddKey(kbEsc);
  Run(*dialog);
  EXPECT_EQ(app->Shots[0], Pic(R"(
 Hop Name  
           
 Hop AAU   )"));
  // Gray dialog: label selected white, normal black, shortcut yellow, on grey.
  EXPECT_EQ(app->ShotAttr(0, {1, 2}), 0x7F);  // column 0, blank
  EXPECT_EQ(app->ShotAttr(0, {2, 2}), 0x7F);  // "H", highlighted
  EXPECT_EQ(app->ShotAttr(0, {6, 2}), 0x7E);  // "N", the shortcut
  EXPECT_EQ(app->ShotAttr(0, {2, 4}), 0x70);
  EXPECT_EQ(app->ShotAttr(0, {6, 4}), 0x7E);  // "A"
  EXPECT_EQ(app->ShotAttr(1, {2, 2}), 0x70);  // the focus went on to the AAU line
  EXPECT_EQ(app->ShotAttr(1, {2, 4}), 0x7F);
}

TEST_F(Labels, TheAltLetterFocusesTheLinkEvenWhileALineTakesLetters) {
  EXPECT_EQ(FocusedAfter({kbAltA}), aau);
  EXPECT_EQ(aau->Text(), "");
}

TEST_F(Labels, ThePlainLetterIsTypedIntoAFocusedLineAndFocusesTheLinkFromAButton) {
  EXPECT_EQ(FocusedAfter({CharKeyCode('a')}), name);
  EXPECT_EQ(name->Text(), "a");
  ok->Select();
  EXPECT_EQ(FocusedAfter({CharKeyCode('a')}), aau);  // the button does not take letters
}

TEST_F(Labels, AClickOnTheLabelFocusesItsLink) {
  terminal.AddClick({4, 4});
  EXPECT_EQ(FocusedAfter({}), aau);
}

TEST_F(Labels, ALinkThatMayNotBeLeftKeepsTheFocus) {
  class TRefusing : public TInputLine {
   public:
    using TInputLine::TInputLine;
    bool Valid(std::uint16_t command) override { return command != cmReleasedFocus; }
  };
  auto* stubborn = dialog->Insert(std::make_unique<TRefusing>(TRect(20, 3, 28, 4), 4));
  stubborn->Options |= ofValidate;
  EXPECT_EQ(FocusedAfter({kbAltN}), stubborn);
}

}  // namespace
