// Static text: the word-wrapping layout (centring, cut words, line ends, rows
// beyond the view) and its colour in each dialog palette.
#include "framework/static_text.h"

#include "control_test_support.h"

namespace {

// Width and Height measure the text view itself, not the dialog around it, so each row of Expected
// should be Width cells wide, trailing blanks included.
struct LayoutCase {
  const char* Name;
  const char* Text;
  int Width;
  int Height;
  const char* Expected;
};

class StaticTextLayout : public ControlTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(StaticTextLayout, LaysTheTextOutRowByRow) {
  const LayoutCase& c = GetParam();
  // The dialog is two cells larger each way, which leaves a one-cell border around the text. A 12
  // by 4 case gets a 14 by 6 dialog, with the text from (1,1) up to but not including (13,5).
  auto* dialog = desktop->Insert(std::make_unique<TDialog>(TRect(0, 0, c.Width + 2, c.Height + 2), "T"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(1, 1, c.Width + 1, c.Height + 1), c.Text));
  // Row 1 of the dialog is row 2 of the screen. The bounds are inclusive here, so the 12 by 4 case
  // reads columns 1 to 12 and rows 2 to 5.
  EXPECT_EQ(Screen(1, 2, c.Width, c.Height + 1), Pic(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, StaticTextLayout,
                         testing::ValuesIn(std::vector<LayoutCase>{
                             {"WrapsAtWords", "Mash at sixty-six degrees for an hour", 12, 4, R"(
Mash at     
sixty-six   
degrees for 
an hour     )"},
                             {"CentresUpToTheCarriageReturn", "\x03QUAF 2.2\rBy the brewer", 14, 3, R"(
   QUAF 2.2   
By the brewer 
              )"},
                             {"CentresWrappedRowsToo",
                              "\x03"
                              "a long centred line\rleft",
                              10, 4, R"(
  a long  
 centred  
   line   
left      )"},
                             {"CutsAWordLongerThanTheRow", "Supercalifragilistic", 8, 3, R"(
Supercal
ifragili
stic    )"},
                             {"EndsRowsAtCarriageReturnsSkippingALineFeed", "one\r\ntwo\r\rfour", 6, 4, R"(
one   
two   
      
four  )"},
                             {"KeepsLeadingBlanksAfterALineEnd", "list:\r  - malt", 8, 2, R"(
list:   
  - malt)"},
                             {"CutsTextBeyondTheLastRow", "a b c d", 1, 2, R"(
a
b)"},
                         }),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, so a new case's Name must follow that.
                           return std::string(info.param.Name);
                         });

class StaticText : public ControlTest {};

TEST_F(StaticText, IsDrawnInTheStaticTextColourOfItsDialog) {
  struct Case {
    int Palette;
    std::uint8_t Attr;
  };
  for (Case c : {Case{dpGrayDialog, 0x70}, Case{dpBlueDialog, 0x1E}, Case{dpCyanDialog, 0x3E}}) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 20, 5), "T");
    dialog->Palette = c.Palette;
    dialog->Insert(std::make_unique<TStaticText>(TRect(1, 1, 19, 2), "Hop AAU"));
    TDialog* shown = desktop->Insert(std::move(dialog));
    EXPECT_EQ(terminal.AttrAt({1, 2}), c.Attr) << c.Palette;
    // Column 18 is the last cell of the view, far past the seven characters of the text, so this
    // proves that the blank rest of the row is coloured too.
    EXPECT_EQ(terminal.AttrAt({18, 2}), c.Attr) << c.Palette;
    // The dialog goes before the next palette is tried, so that the dialogs do not pile up on the
    // desktop.
    TView::Destroy(shown);
  }
}

// A descendant draws the same layout in a colour of its own, as the program's
// coloured text does.
TEST_F(StaticText, ADescendantReusesTheLayoutWithItsOwnColour) {
  class TColored : public TStaticText {
   public:
    using TStaticText::TStaticText;
    void Draw() override { DrawText(0x7E); }
  };
  auto* dialog = desktop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 5), "T"));
  // The text has 11 characters for a row of 10, so it must wrap. Each 5-character word then gets
  // two blanks before it and three after.
  dialog->Insert(std::make_unique<TColored>(TRect(1, 1, 11, 3), "\x03Taste (50%)"));
  EXPECT_EQ(Screen(1, 2, 10, 3), Pic(R"(
  Taste   
  (50%)   )"));
  // Column 1 is one of the blanks made by centring, so the padding must take the descendant's
  // colour as well.
  EXPECT_EQ(terminal.AttrAt({1, 2}), 0x7E);
}

}  // namespace
