// CalculatorEngine: the arithmetic of the calculator window (calculator.h), as a
// pocket calculator works it: a display, one pending operation, keys pressed one at a
// time. Kept apart from the window so that key sequences can be tested as a table.
#pragma once

#include <string>

class CalculatorEngine {
 public:
  // The most digits a number has on the display; a result that needs more whole
  // digits is an error.
  static constexpr int kMaxDigits = 15;
  // The keys beyond the digits, '.', '+', '-', '*', '/', '%' and '='.
  static constexpr char kClear = 'C';
  static constexpr char kBackspace = '\b';
  static constexpr char kChangeSign = '_';

  // The display shows "0" and nothing is pending.
  CalculatorEngine() = default;

  // Works one key and returns whether it is a calculator key. Digits and '.' build
  // the number shown; an operator works out the pending operation and becomes the
  // new one (a second operator in a row replaces it); '=' works it out; '%' takes the
  // number shown as a percentage (of the first operand under + and -, else of 1)
  // and then works out; kChangeSign negates the number shown; kBackspace drops the
  // last digit typed; kClear starts afresh. Dividing by zero or a result too large
  // for the display shows "Error", and then only kClear is taken.
  bool Press(char key);

  // The number shown: at most kMaxDigits digits, a '-' for negative numbers, a '.'
  // when it has decimals; "Error" after a failed operation.
  const std::string& Display() const { return display_; }
  bool HasError() const { return state_ == State::kError; }

 private:
  enum class State {
    kResult,  // the display shows a result (or the start's 0): a digit starts a new number
    kEntry,   // a number is being typed
    kError,
  };

  void Digit(char digit);
  void Point();
  void Operator(char op);
  void Percent();
  void ChangeSign();
  void Backspace();
  // Works out `operand_ pending_ shown`, shows the result and keeps it as operand.
  void WorkOut();
  // Shows `value` as a result, or "Error" when it is no number or too large.
  void Show(double value);
  double Shown() const;

  std::string display_ = "0";
  State state_ = State::kResult;
  double operand_ = 0;
  char pending_ = '=';  // '=' when no operation is pending
};
