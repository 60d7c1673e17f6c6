// The calculator window on a virtual screen: its face, key sequences typed and
// clicked, division by zero, Esc clearing rather than closing, and its life as a
// modeless window beside others.
#include "framework/calculator.h"

#include "view_test_support.h"

namespace {

class Calculators : public AppTest {
 protected:
  Calculators() : AppTest({40, 18}) { calculator = desktop->Insert(std::make_unique<TCalculator>()); }

  // The display's text as the screen shows it.
  std::string Shown() const { return terminal.Picture(10, 3, 28, 3); }

  TCalculator* calculator = nullptr;
};

TEST_F(Calculators, ShowsItsDisplayAndPad) {
  RunToQuit();
  EXPECT_EQ(calculator->GetBounds(), TRect(7, 0, 32, 15));  // centred on the desktop
  EXPECT_TRUE(ShowsPicture(terminal, 7, 1, 31, 15, R"(
╔═[■]═ Calculator ══════╗
║                       ║
║                   0   ║
║                       ║
║   C ▄  ← ▄  % ▄  ± ▄  ║
║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀  ║
║   7 ▄  8 ▄  9 ▄  / ▄  ║
║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀  ║
║   4 ▄  5 ▄  6 ▄  * ▄  ║
║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀  ║
║   1 ▄  2 ▄  3 ▄  - ▄  ║
║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀  ║
║   0 ▄  . ▄  = ▄  + ▄  ║
║   ▀▀▀  ▀▀▀  ▀▀▀  ▀▀▀  ║
╚═══════════════════════╝)"));
  EXPECT_EQ(terminal.AttrAt({12, 3}), 0x1F);  // the display in the input line colours
}

TEST_F(Calculators, WorksTypedKeySequences) {
  struct Case {
    std::vector<std::uint16_t> Keys;
    std::string Display;
  };
  const Case cases[] = {
      {{CharKeyCode('1'), CharKeyCode('2'), CharKeyCode('+'), CharKeyCode('3'), kbEnter}, "15"},
      {{CharKeyCode('7'), CharKeyCode('*'), CharKeyCode('6'), CharKeyCode('=')}, "42"},
      {{CharKeyCode('1'), CharKeyCode(','), CharKeyCode('5'), CharKeyCode('/'), CharKeyCode('2'), kbEnter},
       "0.75"},
      {{CharKeyCode('2'), CharKeyCode('0'), CharKeyCode('0'), CharKeyCode('-'), CharKeyCode('1'),
        CharKeyCode('0'), CharKeyCode('%')},
       "180"},
      {{CharKeyCode('9'), kbF9}, "-9"},
      {{CharKeyCode('1'), CharKeyCode('2'), CharKeyCode('3'), kbBack}, "12"},
      {{CharKeyCode('5'), CharKeyCode('/'), CharKeyCode('0'), kbEnter}, "Error"},
      {{CharKeyCode('5'), CharKeyCode('/'), CharKeyCode('0'), kbEnter, CharKeyCode('4')}, "Error"},
      {{CharKeyCode('5'), CharKeyCode('/'), CharKeyCode('0'), kbEnter, kbEsc, CharKeyCode('4')}, "4"},
      {{CharKeyCode('8'), CharKeyCode('c')}, "0"},
  };
  for (const Case& c : cases) {
    calculator->Press(CalculatorEngine::kClear);
    for (std::uint16_t key : c.Keys) terminal.AddKey(key);
    RunToQuit();
    EXPECT_EQ(Shown(), std::string(19 - c.Display.size() - 1, ' ') + c.Display + " ") << c.Display;
  }
}

TEST_F(Calculators, TheMouseWorksThePad) {
  // The buttons' titles are in columns 11, 16, 21 and 26, rows 5, 7, ... 13.
  terminal.AddClick({11, 7}).AddClick({26, 9}).AddClick({21, 9}).AddClick({21, 13});  // 7 * 6 =
  RunToQuit();
  EXPECT_EQ(calculator->Engine().Display(), "42");
  EXPECT_EQ(Shown(), "                42 ");
  terminal.AddClick({26, 5}).AddClick({16, 5});  // ±, then ← on a result does nothing
  RunToQuit();
  EXPECT_EQ(calculator->Engine().Display(), "-42");
  terminal.AddClick({11, 5});  // C
  RunToQuit();
  EXPECT_EQ(calculator->Engine().Display(), "0");
}

TEST_F(Calculators, StaysOpenBesideOtherWindows) {
  auto* other = desktop->Insert(std::make_unique<TTestWindow>(TRect(0, 10, 20, 16), "Recipe"));
  other->Insert(std::make_unique<TTestControl>(TRect(1, 1, 10, 2), "field", &log))->Takes = {
      CharKeyCode('5')};
  terminal.AddKey(CharKeyCode('5'));  // goes to the selected window
  terminal.AddClick({20, 2});         // back to the calculator (its title bar)
  terminal.AddKey(CharKeyCode('3')).AddKey(kbEsc).AddKey(CharKeyCode('8'));  // Esc clears, nothing closes
  RunToQuit();
  EXPECT_EQ(calculator->Engine().Display(), "8");
  EXPECT_EQ(calculator->Owner(), desktop);
  EXPECT_EQ(other->Owner(), desktop);
  EXPECT_EQ(calculator->Options & ofTileable, 0);
  calculator->HelpCtx = 2;
  EXPECT_EQ(app->GetHelpCtx(), 2);
}

}  // namespace
