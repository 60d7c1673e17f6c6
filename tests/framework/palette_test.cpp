#include "framework/palette.h"

#include "framework/draw_buffer.h"
#include "view_test_support.h"

namespace {

class Palettes : public AppTest {
 protected:
  ~Palettes() override { AppPalette = PaletteMode::kColor; }
};

// A view in a window whose palette is `windowPalette`, itself on the desktop.
TEST_F(Palettes, MapsThroughControlWindowAndApplication) {
  auto* dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 6), "D", kGrayDialogPalette));
  auto* control = dialog->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), "ctl"));
  // Control entry 1 -> dialog entry 19 (input line normal) -> application 50.
  EXPECT_EQ(control->MapColor(1), StandardAppPalette(PaletteMode::kColor)[50]);
  EXPECT_EQ(control->MapColor(1), 0x1F);
  EXPECT_EQ(control->GetColor(0x0201), 0x2F1F);
  // The same control in a blue window maps to the window's entries instead.
  auto* window = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 6), "W", kBlueWindowPalette));
  auto* other = window->Insert(std::make_unique<TTestControl>(TRect(1, 1, 8, 2), "ctl"));
  EXPECT_EQ(other->MapColor(1), kErrorAttribute);  // a window has 8 entries, not 19
  EXPECT_EQ(window->MapColor(6), 0x1E);            // blue window text: yellow on blue
  EXPECT_EQ(control->MapColor(0), kErrorAttribute);
  EXPECT_EQ(control->MapColor(3), kErrorAttribute);
}

TEST_F(Palettes, ModesChangeTheAttributesAndKeepAppendedEntries) {
  auto* dialog = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 0, 20, 6), "D", kGrayDialogPalette));
  struct Case {
    PaletteMode mode;
    std::uint8_t desktop, button, buttonDisabled, help;
  };
  const Case cases[] = {
      {PaletteMode::kColor, 0x17, 0x20, 0x78, 0x37},
      {PaletteMode::kBlackWhite, 0x07, 0x07, 0x78, 0x07},
      {PaletteMode::kMonochrome, 0x07, 0x07, 0x70, 0x07},
  };
  for (const Case& c : cases) {
    AppPalette = c.mode;
    EXPECT_EQ(desktop->Background->MapColor(1), c.desktop);
    EXPECT_EQ(dialog->MapColor(10), c.button);
    EXPECT_EQ(dialog->MapColor(13), c.buttonDisabled);
    EXPECT_EQ(app->MapColor(128), c.help);
    EXPECT_EQ(app->GetPalette().Size(), 135u);
  }
}

TEST(PaletteMode, FollowsWhatTheTerminalShows) {
  EXPECT_EQ(PaletteModeFor(ColorDepth::Colors16), PaletteMode::kColor);
  EXPECT_EQ(PaletteModeFor(ColorDepth::Colors8), PaletteMode::kColor);
  EXPECT_EQ(PaletteModeFor(ColorDepth::Monochrome), PaletteMode::kMonochrome);
  VirtualTerminal mono({20, 5}, ColorDepth::Monochrome);
  TProgram program(mono);
  EXPECT_EQ(AppPalette, PaletteMode::kMonochrome);
  AppPalette = PaletteMode::kColor;
}

TEST(TPalette, AppendsAfterTheLastEntry) {
  constexpr TPalette base{5, 6};
  constexpr TPalette longer = base.With({7});
  static_assert(longer.Size() == 3 && longer[3] == 7 && longer[1] == 5);
  TPalette full;
  for (int i = 0; i < 300; ++i) full.Append({1});
  EXPECT_EQ(full.Size(), TPalette::kMaxEntries);
}

}  // namespace
