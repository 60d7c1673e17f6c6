/*
 * Builds the calculator dialog and brings its two inputs together: typed keys, translated by
 * KeyFor, and clicks on the pad both end in TCalculator::Press. That call changes the engine first
 * and then redraws the display, which holds no number of its own but reads the engine's text
 * through a reference.
 */
#include "framework/calculator.h"

#include <string>

#include "framework/draw_buffer.h"
#include "framework/terminal/keys.h"

namespace {

// The buttons issue no command of their own (they press their key into the
// calculator); this one is never disabled, so they never grey out.
constexpr std::uint16_t kCalcButtonCommand = cmValid;

// Four columns of 5 from X 2 end at 22, and five rows of 2 from Y 4 end at 14, within the 25 x 15
// dialog.
constexpr int kColumns = 4;
constexpr int kButtonWidth = 5;
constexpr int kButtonHeight = 2;
constexpr TPoint kPadOrigin{2, 4};

struct PadKey {
  const char* Title;
  char Key;
};

// The pad, row by row.
constexpr PadKey kPad[] = {
    {"C", CalculatorEngine::kClear},
    {"\x1B", CalculatorEngine::kBackspace},  // ←
    {"%", '%'},
    {"\xF1", CalculatorEngine::kChangeSign},  // ±
    {"7", '7'},
    {"8", '8'},
    {"9", '9'},
    {"/", '/'},
    {"4", '4'},
    {"5", '5'},
    {"6", '6'},
    {"*", '*'},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"-", '-'},
    {"0", '0'},
    {".", '.'},
    {"=", '='},
    {"+", '+'},
};

// The engine key of a key press; 0 for keys the calculator does not take.
char KeyFor(const TEvent& event) {
  switch (event.KeyCode) {
    case kbEnter:
      return '=';
    case kbBack:
      return CalculatorEngine::kBackspace;
    case kbEsc:
      return CalculatorEngine::kClear;
    case kbF9:
      return CalculatorEngine::kChangeSign;
    default:
      break;
  }
  const char ch = static_cast<char>(event.CharCode());
  if (ch == ',') return '.';
  if (ch == 'c') return CalculatorEngine::kClear;
  // A key press without a character gives 0 here too, which the caller reads as not taken.
  if ((ch >= '0' && ch <= '9') || std::string_view(".+-*/%=C").find(ch) != std::string_view::npos) return ch;
  return 0;
}

}  // namespace

TCalcDisplay::TCalcDisplay(const TRect& bounds, const CalculatorEngine& engine)
    : TView(bounds), engine_(engine) {}

void TCalcDisplay::Draw() {
  TDrawBuffer buffer;
  const std::uint8_t color = MapColor(1);
  buffer.MoveChar(0, ' ', color, Size().X);
  const std::string& text = engine_.Display();
  // One blank stays at the right: on the 19 columns used here, "0" lands in column 17.
  buffer.MoveStr(Size().X - 1 - static_cast<int>(text.size()), text, color);
  WriteLine(0, 0, Size().X, Size().Y, buffer);
}

const TPalette& TCalcDisplay::GetPalette() const {
  static constexpr TPalette kPalette{19};
  return kPalette;
}

TCalcButton::TCalcButton(const TRect& bounds, std::string_view title, char key)
    : TButton(bounds, title, kCalcButtonCommand, bfNormal), Key(key) {
  // The TButton constructor has just set this option, so it can only be cleared afterwards.
  Options &= static_cast<std::uint16_t>(~ofSelectable);
}

void TCalcButton::Press() {
  // Replaces the posting of a command; under an owner that is not a TCalculator the click does
  // nothing.
  if (auto* calculator = dynamic_cast<TCalculator*>(Owner())) calculator->Press(Key);
}

TCalculator::TCalculator() : TDialog(TRect(0, 0, 25, 15), "Calculator") {
  Options |= ofCentered;
  Display = Insert(std::make_unique<TCalcDisplay>(TRect(3, 2, 22, 3), engine_));
  int index = 0;
  for (const PadKey& key : kPad) {
    // Index 6, the "9", falls in column 2 of row 1, so its corner is at X 2 + 10 = 12, Y 4 + 2 =
    // 6.
    const int x = kPadOrigin.X + (index % kColumns) * kButtonWidth;
    const int y = kPadOrigin.Y + (index / kColumns) * kButtonHeight;
    Insert(
        std::make_unique<TCalcButton>(TRect(x, y, x + kButtonWidth, y + kButtonHeight), key.Title, key.Key));
    ++index;
  }
}

void TCalculator::Press(char key) {
  engine_.Press(key);
  Display->DrawView();
}

void TCalculator::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    // Taken before the dialog sees them, so Esc clears the number and Enter works as '=' instead
    // of acting on the dialog.
    if (char key = KeyFor(event)) {
      Press(key);
      ClearEvent(event);
      return;
    }
  }
  TDialog::HandleEvent(event);
}
