// The calculator window of the Tools menu: a small dialog with a display and a key
// pad, worked with the mouse or the keyboard, that stays open beside the other
// windows. The arithmetic is CalculatorEngine (calculator_engine.h).
#pragma once

#include "framework/button.h"
#include "framework/calculator_engine.h"
#include "framework/dialog.h"

class TCalculator;

// The display: the engine's number flush right, in the input line colours.
class TCalcDisplay : public TView {
 public:
  TCalcDisplay(const TRect& bounds, const CalculatorEngine& engine);

  void Draw() override;
  // Input line normal (19) of the dialog's palette.
  const TPalette& GetPalette() const override;

 private:
  const CalculatorEngine& engine_;
};

// A key of the pad: pressing it (a click) works `Key` in its calculator. The keys
// never take the focus, so the keyboard always talks to the calculator itself.
class TCalcButton : public TButton {
 public:
  TCalcButton(const TRect& bounds, std::string_view title, char key);

  void Press() override;

  char Key;
};

class TCalculator : public TDialog {
 public:
  // A calculator titled "Calculator", 25 x 15 and centred when inserted, showing 0.
  // It is modeless: the program inserts it into the desktop, where it stays until
  // closed.
  TCalculator();

  // Works `key` (a CalculatorEngine key) and shows the result.
  void Press(char key);
  const CalculatorEngine& Engine() const { return engine_; }

  // Keys: digits, '.' and ',' (the decimal point), + - * / %, '=' and Enter, Backspace,
  // Esc and C (clear), F9 (change the sign). Everything else is the dialog's.
  void HandleEvent(TEvent& event) override;

  TCalcDisplay* Display = nullptr;

 private:
  CalculatorEngine engine_;
};
