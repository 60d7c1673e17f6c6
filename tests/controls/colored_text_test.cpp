// Coloured static text: its own attribute on a colour screen, the static-text
// colour otherwise, with the static text's layout (centring, cutting).
#include "controls/colored_text.h"

#include "control_test_support.h"

namespace {

class ColoredTexts : public ControlTest {
 protected:
  ColoredTexts() : dialog(std::make_unique<TDialog>(TRect(0, 0, 30, 7), "Judge")) {}
  ~ColoredTexts() override { AppPalette = PaletteMode::kColor; }

  std::unique_ptr<TDialog> dialog;
};

TEST_F(ColoredTexts, UseTheirAttributeOnlyInColour) {
  // Screen columns 2-13 of row 2; a plain static text beside it for comparison.
  dialog->Insert(std::make_unique<TColoredText>(TRect(2, 1, 14, 2), "Appearance", 0x7E));
  dialog->Insert(std::make_unique<TStaticText>(TRect(15, 1, 27, 2), "Aroma"));
  struct Case {
    PaletteMode Mode;
    bool OwnColour;
  };
  for (Case c : {Case{PaletteMode::kColor, true}, Case{PaletteMode::kBlackWhite, false},
                 Case{PaletteMode::kMonochrome, false}}) {
    AppPalette = c.Mode;
    const std::size_t shot = app->Shots.size();
    AddSnapshot(2, 2, 26, 2);
    terminal.AddEvent(CommandEvent(cmCancel));
    Run(*dialog);
    EXPECT_EQ(app->Shots[shot], "Appearance   Aroma       ");
    const std::uint8_t plain = app->ShotAttr(shot, {15, 2});
    EXPECT_EQ(app->ShotAttr(shot, {2, 2}), c.OwnColour ? 0x7E : plain);
    EXPECT_EQ(app->ShotAttr(shot, {13, 2}), c.OwnColour ? 0x7E : plain);  // the blanks too
  }
}

TEST_F(ColoredTexts, LayTheirTextOutAsStaticTextDoes) {
  dialog->Insert(std::make_unique<TColoredText>(TRect(2, 1, 14, 4),
                                                "\003Mouth feel\r\nBody and finish notes beyond", 0x7E));
  AddSnapshot(2, 2, 13, 4);
  terminal.AddEvent(CommandEvent(cmCancel));
  Run(*dialog);
  EXPECT_EQ(app->Shots[0], Pic(R"(
 Mouth feel 
Body and    
finish notes)"));
}

}  // namespace
