// The picture validator: a table of pictures and inputs with the result and the
// text as the validator leaves it (case converted, literals filled in), faulty
// pictures, and the typing and finishing checks built on Picture.
#include "framework/picture_validator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the picture validator at three levels: matching one input against one picture,
// recognising faulty pictures, and the typing and finishing checks that callers use. The table
// rows feed Picture, which returns a result and also rewrites the string it is given, so both are
// compared. The later tests call IsValidInput, which accepts unfinished text and may extend it,
// and IsValid, which wants a finished match. They also read Status after a syntax error and
// replace Pic on a live validator.
struct PictureCase {
  const char* Pic;
  bool AutoFill;
  const char* Input;
  TPicResult Result;
  const char* Output;  // the input after Picture
};

// GoogleTest prints a parameter through this operator when a row fails, so the message shows the
// picture, the fill mode and the input instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
  return out << '"' << c.Pic << "\" " << (c.AutoFill ? "fill" : "no fill") << " \"" << c.Input << '"';
}

class PictureTable : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTable, GivesTheResultAndTheMatchedText) {
  const PictureCase& c = GetParam();
  TPXPictureValidator validator(c.Pic, c.AutoFill);
  // Picture edits its argument in place, so it needs a string of its own and not the literal from
  // the table.
  std::string input = c.Input;
  EXPECT_EQ(validator.Picture(input, c.AutoFill), c.Result);
  // The text is compared for failures too: in the kError rows it comes back exactly as typed. "a1"
  // against "&&&" stays "a1", with no half-converted "A1".
  EXPECT_EQ(input, c.Output);
}

constexpr TPicResult kComplete = TPicResult::kComplete;
constexpr TPicResult kIncomplete = TPicResult::kIncomplete;
constexpr TPicResult kEmpty = TPicResult::kEmpty;
constexpr TPicResult kError = TPicResult::kError;

// With filling on, a literal is put in where the typed character does not match it: for "123" the
// digits 1 and 2 take "##", the slash is inserted before the 3, and the result is "12/3", still
// incomplete. An optional group is dropped when the text fits without it: "12" against "[##/]##"
// is complete as the last two digits, whereas "123" needs the group and becomes "12/3". A count
// after * is exact, so "*3#" refuses a fourth digit, while a bare * repeats freely.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureTable,
                         testing::ValuesIn(std::vector<PictureCase>{
                             // The date line: slashes come by themselves, also before a digit typed early.
                             {"##/##/####", true, "", kEmpty, ""},
                             {"##/##/####", true, "1", kIncomplete, "1"},
                             {"##/##/####", true, "12", kIncomplete, "12/"},
                             {"##/##/####", true, "12/", kIncomplete, "12/"},
                             {"##/##/####", true, "123", kIncomplete, "12/3"},
                             {"##/##/####", true, "12/3104", kIncomplete, "12/31/04"},
                             {"##/##/####", true, "12/31/1999", kComplete, "12/31/1999"},
                             {"##/##/####", true, "12/31/19990", kError, "12/31/19990"},
                             {"##/##/####", true, "1a", kError, "1a"},
                             {"##/##/####", true, "12-", kError, "12-"},
                             {"##/##/####", false, "12", kIncomplete, "12"},
                             {"##/##/####", false, "123", kError, "123"},
                             // The label count: each place an optional digit or blank.
                             {"[#, ][#, ]", false, "", kEmpty, ""},
                             {"[#, ][#, ]", false, "5", kComplete, "5"},
                             {"[#, ][#, ]", false, "48", kComplete, "48"},
                             {"[#, ][#, ]", false, " 5", kComplete, " 5"},
                             {"[#, ][#, ]", false, "  ", kComplete, "  "},
                             {"[#, ][#, ]", false, "123", kError, "123"},
                             {"[#, ][#, ]", false, "x", kError, "x"},
                             // Character classes and case.
                             {"&&&", false, "ale", kComplete, "ALE"},
                             {"&&&", false, "a1", kError, "a1"},
                             {"?#", false, "b7", kComplete, "b7"},
                             {"?#", false, "77", kError, "77"},
                             {"!@!", false, "a-b", kComplete, "A-B"},
                             {"@@", false, "x", kIncomplete, "x"},
                             // Literals match in either case and take the picture's.
                             {"{Yes,No}", false, "y", kIncomplete, "Y"},
                             {"{Yes,No}", false, "yES", kComplete, "Yes"},
                             {"{Yes,No}", true, "n", kComplete, "No"},
                             {"{Yes,No}", false, "x", kError, "x"},
                             {"Ale,Lager", false, "lag", kIncomplete, "Lag"},
                             // Repetition, optional parts and escapes.
                             {"*#", false, "", kEmpty, ""},
                             {"*#", false, "2024", kComplete, "2024"},
                             {"*#", false, "20a", kError, "20a"},
                             {"*3#", false, "12", kIncomplete, "12"},
                             {"*3#", false, "123", kComplete, "123"},
                             {"*3#", false, "1234", kError, "1234"},
                             {"#[#][#]", false, "1", kComplete, "1"},
                             {"#[#][#]", false, "123", kComplete, "123"},
                             {"#[#][#]", false, "1234", kError, "1234"},
                             {"*{#.}", false, "1.2.", kComplete, "1.2."},
                             {"*{#.}", false, "1.2", kIncomplete, "1.2"},
                             {";*#", false, "*5", kComplete, "*5"},
                             {";*#", true, "5", kComplete, "*5"},
                             {";#;,", false, "#,", kComplete, "#,"},
                             {"#.##", true, "1", kIncomplete, "1."},
                             {"[##/]##", true, "12", kComplete, "12"},
                             {"[##/]##", true, "123", kIncomplete, "12/3"},
                             {"(###) ###-####", true, "5", kIncomplete, "(5"},
                             {"(###) ###-####", true, "555", kIncomplete, "(555) "},
                             {"(###) ###-####", true, "5551234567", kComplete, "(555) 123-4567"},
                             // A literal repeated without end is not filled in for ever.
                             {"*xx", true, "y", kError, "y"},
                             {"*xx", true, "x", kComplete, "x"},
                             {"*xx", true, "xxx", kComplete, "xxx"},
                         }));

TEST(PictureValidator, AFaultyPictureIsASyntaxErrorAndMarksTheValidator) {
  // The brackets balance, so it is the nesting of 70 levels alone that makes this picture faulty.
  // A limit on depth keeps a picture from driving the matching ever deeper.
  const std::string tooDeep = std::string(70, '[') + "#" + std::string(70, ']');
  // The faults cover groups left open or closed by the wrong bracket, a * with nothing to repeat,
  // and an escape with no character after it. "*999{*999#}" is well formed in its brackets but
  // asks for 999 * 999 = 998001 digits.
  for (const std::string& pic : std::vector<std::string>{"[#", "#]", "{#,#", "{#]", "*", "*3", "#;", "[*]",
                                                         "{*,#}", "*999{*999#}", tooDeep}) {
    TPXPictureValidator validator(pic, false);
    std::string input = "1";
    EXPECT_EQ(validator.Picture(input, false), TPicResult::kSyntax) << pic;
    EXPECT_EQ(validator.Status, vsSyntax) << pic;
    // A validator with a faulty picture refuses typed text, even a "1" that the sound part of the
    // picture would take.
    EXPECT_FALSE(validator.IsValidInput(input, false)) << pic;
  }
  // The semicolon makes the first closing bracket a literal, so the second one closes the group
  // and the picture is sound.
  TPXPictureValidator sound("{#,?}[;]]", false);
  EXPECT_EQ(sound.Status, vsOk);
}

TEST(PictureValidator, TypingChecksAndFillsFinishingNeedsTheWholePicture) {
  TPXPictureValidator date("##/##/####", true);
  std::string typed = "12";
  // Unfinished text passes while typing, and the caller's string is extended in place. Code that
  // shows the text must therefore read it back after the check.
  EXPECT_TRUE(date.IsValidInput(typed, false));
  EXPECT_EQ(typed, "12/");
  // If the slash were filled in here as well, deleting it from "12/" would bring it straight back
  // and the user could never erase past it.
  typed = "12";
  EXPECT_TRUE(date.IsValidInput(typed, true));  // a deletion is checked without filling
  EXPECT_EQ(typed, "12");
  typed = "1x";
  EXPECT_FALSE(date.IsValidInput(typed, false));

  EXPECT_TRUE(date.IsValid("12/31/1999"));
  // "12/31" would pass as typing in progress, but finishing needs the four digits of the year too.
  EXPECT_FALSE(date.IsValid("12/31"));
  EXPECT_FALSE(date.IsValid("12/31/199x"));
  EXPECT_TRUE(date.IsValid(""));

  // A derived check sees the picture and may reuse Picture.
  class TOptional : public TPXPictureValidator {
   public:
    using TPXPictureValidator::TPXPictureValidator;
    // Text made only of blanks is accepted before the base class sees it, since "#" does not take
    // a blank. Anything else goes through the full check, which is why " 1" is still refused
    // below.
    bool IsValid(const std::string& text) override {
      return text.find_first_not_of(' ') == std::string::npos || TPXPictureValidator::IsValid(text);
    }
  } optional("##", false);
  EXPECT_EQ(optional.Pic, "##");
  EXPECT_TRUE(optional.IsValid("  "));
  EXPECT_FALSE(optional.IsValid(" 1"));

  TPXPictureValidator none("", false);
  std::string anything = "anything";
  EXPECT_TRUE(none.IsValidInput(anything, false));
  EXPECT_TRUE(none.IsValid(anything));
}

TEST(PictureValidator, APictureChangedAfterConstructionIsUsedAtTheNextCheck) {
  TPXPictureValidator validator("##", false);
  EXPECT_TRUE(validator.IsValid("12"));
  // Pic can be assigned at any time, so the validator must not go on matching against something it
  // prepared from the old picture. After the change "12" fails because "&" takes letters only.
  validator.Pic = "&&";
  EXPECT_FALSE(validator.IsValid("12"));
  // "&" turns letters into capitals, but IsValid takes its text as const, so the caller's "ab" is
  // accepted without being converted.
  EXPECT_TRUE(validator.IsValid("ab"));
}

}  // namespace
