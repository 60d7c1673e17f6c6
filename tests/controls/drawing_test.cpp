// The controls drawn together in a dialog, in colour and in monochrome: the same
// picture in both, each part in its palette entry's attribute of the mode.
#include "app/combo_list.h"
#include "control_test_support.h"
#include "controls/colored_text.h"
#include "controls/combo_box.h"
#include "controls/date_line.h"
#include "controls/spin_button.h"

namespace {

class Drawing : public ControlTest {
 protected:
  Drawing() : ControlTest({44, 10}) {}
  ~Drawing() override { AppPalette = PaletteMode::kColor; }
};

TEST_F(Drawing, TheControlsLookAlikeInColourAndMonochromeInTheirModesAttributes) {
  TComboList styles;
  styles.Insert("Amber");
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 7), "Judge");
  dialog->Insert(std::make_unique<TColoredText>(TRect(2, 1, 12, 2), "Aroma", 0x7E));
  TRect spinBounds(14, 1, 22, 2);
  auto* spin = dialog->Insert(std::make_unique<TSpinButton>(spinBounds, 1, 8, 1, true));
  auto* date = dialog->Insert(std::make_unique<TMyDate>(TRect(2, 3, 14, 4)));
  auto* style = dialog->Insert(std::make_unique<TInputLine>(TRect(16, 3, 28, 4), 15));
  dialog->Insert(TComboBox::Init(TRect(28, 3, 31, 4), style, &styles));
  spin->SetValue(6);
  date->SetText("12/31/1993");
  style->SetText("Amber");
  spin->Select();
  struct Case {
    PaletteMode Mode;
    std::uint8_t Caption, SpinText, Arrows, Date, Combo;
  };
  // In monochrome the caption takes the static text's plain look, like the dialog's;
  // what has the focus, and the drop-down arrow, are reverse.
  for (const Case& c : {Case{PaletteMode::kColor, 0x7E, 0x2F, 0x2F, 0x1F, 0x20},
                        Case{PaletteMode::kMonochrome, 0x07, 0x70, 0x70, 0x07, 0x70}}) {
    AppPalette = c.Mode;
    const std::size_t shot = app->Shots.size();
    AddSnapshot(1, 2, 32, 4);
    terminal.AddEvent(CommandEvent(cmCancel));
    Run(*dialog);
    EXPECT_EQ(app->Shots[shot], Pic(R"(
 Aroma         6  ↓↑            
                                
  12/31/1993    Amber      ▐↓▌  )"));
    EXPECT_EQ(app->ShotAttr(shot, {2, 2}), c.Caption);
    EXPECT_EQ(app->ShotAttr(shot, {16, 2}), c.SpinText);  // focused: all of it selected
    EXPECT_EQ(app->ShotAttr(shot, {18, 2}), c.Arrows);
    EXPECT_EQ(app->ShotAttr(shot, {4, 4}), c.Date);
    EXPECT_EQ(app->ShotAttr(shot, {29, 4}), c.Combo);  // the arrow
  }
}

}  // namespace
