#include "framework/palette.h"

#include "desk_test_support.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/draw_buffer.h"
#include "framework/static_text.h"
#include "framework/terminal/color_map.h"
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
      {PaletteMode::kMonochrome, 0x07, 0x07, 0x08, 0x07},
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

// The monochrome look of a menu and a dialog: what each cell shows on a terminal
// without colours.
class MonochromeLook : public DeskTest {
 protected:
  MonochromeLook()
      : DeskTest(TMenu{{SubMenu("~F~ile", hcNone,
                                {MenuItem("~O~pen", cmOK, kbNoKey, hcNone),
                                 MenuItem("~S~ave", cmSave, kbNoKey, hcNone)})}},
                 WindowStatusKeys(), {40, 14}) {
    AppPalette = PaletteMode::kMonochrome;
    TView::DisableCommands({cmSave});
  }
  ~MonochromeLook() override { AppPalette = PaletteMode::kColor; }

  // "plain", "bold", "dim", "reverse", "reverse bold" or "reverse dim" for a cell of
  // snapshot `shot`.
  std::string Look(std::size_t shot, TPoint where) const {
    const CellStyle style = StyleOf(app->Snapshots.at(shot).AttrAt(where), ColorDepth::Monochrome);
    std::string look = style.Reverse ? "reverse" : "";
    const char* emphasis = style.Bold ? "bold" : style.Dim ? "dim" : "";
    if (*emphasis != 0) look += look.empty() ? emphasis : std::string(" ") + emphasis;
    return look.empty() ? "plain" : look;
  }
};

TEST_F(MonochromeLook, TextIsPlainTheFocusReverseAndGreyEntriesDim) {
  auto* dialog = desktop->Insert(std::make_unique<TDialog>(TRect(2, 4, 38, 12), "Note"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(2, 1, 30, 2), "Some words."));
  dialog->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "~S~ave", cmSave, bfNormal));
  auto* ok = dialog->Insert(std::make_unique<TButton>(TRect(14, 4, 22, 6), "O~K~", cmOK, bfDefault));
  ok->Focus();
  terminal.AddKey(kbAltF);
  AddSnapshot();
  terminal.AddKey(kbEsc).AddKey(kbEsc);
  RunToQuit();
  const TDeskApp::Snapshot& shot = app->Snapshots.at(0);
  // The menu: plain, with the highlighted entry reverse and the grey one dim without
  // a bold letter.
  ASSERT_NE(shot.Screen.find(" │ Open │ "), std::string::npos) << shot.Screen;
  EXPECT_EQ(Look(0, {1, 2}), "plain");         // │
  EXPECT_EQ(Look(0, {3, 2}), "reverse bold");  // O
  EXPECT_EQ(Look(0, {4, 2}), "reverse");       // p
  EXPECT_EQ(Look(0, {3, 3}), "dim");           // S
  EXPECT_EQ(Look(0, {4, 3}), "dim");           // a
  // The dialog: its text plain and its active frame bold, its inside not reverse, the
  // focused button reverse (its letter bold, as on every button), the disabled one dim.
  ASSERT_NE(shot.Screen.find("║  [ Save ]   »[ OK ]«"), std::string::npos) << shot.Screen;
  EXPECT_EQ(Look(0, {30, 5}), "bold");  // ═ (left of it, the menu's shadow)
  EXPECT_EQ(Look(0, {4, 6}), "plain");  // S of "Some words."
  EXPECT_EQ(Look(0, {20, 8}).find("reverse"), std::string::npos);
  EXPECT_EQ(Look(0, {7, 9}), "dim");       // S of Save
  EXPECT_EQ(Look(0, {19, 9}), "reverse");  // O
  EXPECT_EQ(Look(0, {20, 9}), "bold");     // K
  // The status line: a key whose command is disabled dim, the others plain with bold keys.
  EXPECT_EQ(shot.Screen.substr(shot.Screen.rfind('\n') + 1, 18), " F5 Zoom  F6 Next ");
  EXPECT_EQ(Look(0, {2, 13}), "dim");     // F5: the dialog cannot zoom
  EXPECT_EQ(Look(0, {11, 13}), "bold");   // F6
  EXPECT_EQ(Look(0, {14, 13}), "plain");  // N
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
