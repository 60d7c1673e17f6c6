/*
 * Works a pocket calculator one key at a time, keeping the number as text in display_. Typing
 * edits that text directly; operators parse it, combine it with operand_ by the pending operation
 * and format the result back. The state decides whether a digit extends the number or starts a new
 * one.
 */
#include "framework/calculator_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "text/decimal_format.h"

namespace {

// Leaves out the sign and the point, so neither uses up room for digits.
int DigitCount(const std::string& text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
}

}  // namespace

bool CalculatorEngine::Press(char key) {
  const bool known = (key >= '0' && key <= '9') ||
                     std::string_view("./*-+%=").find(key) != std::string_view::npos || key == kClear ||
                     key == kBackspace || key == kChangeSign;
  if (!known) return false;
  if (key == kClear) {
    *this = CalculatorEngine();
    return true;
  }
  // Without this stop a digit would be appended to the word "Error".
  if (state_ == State::kError) return true;
  if (key >= '0' && key <= '9') {
    Digit(key);
  } else if (key == '.') {
    Point();
  } else if (key == '%') {
    Percent();
  } else if (key == kChangeSign) {
    ChangeSign();
  } else if (key == kBackspace) {
    Backspace();
  } else {
    Operator(key);
  }
  return true;
}

void CalculatorEngine::Digit(char digit) {
  if (state_ == State::kResult) {
    display_ = std::string(1, digit);
    state_ = State::kEntry;
  } else if (display_ == "0" || display_ == "-0") {
    // Replaces the lone zero but keeps a sign: "-0", left after deleting from "-0.5", becomes
    // "-5".
    display_.back() = digit;
  } else if (DigitCount(display_) < kMaxDigits) {
    display_ += digit;
  }
}

void CalculatorEngine::Point() {
  if (state_ == State::kResult) {
    display_ = "0.";
    state_ = State::kEntry;
  } else if (display_.find('.') == std::string::npos && DigitCount(display_) < kMaxDigits) {
    display_ += '.';
  }
}

void CalculatorEngine::Operator(char op) {
  // A second operator in a row only changes its mind; '=' after an operator uses
  // the number shown as the second operand too (5 + = gives 10).
  if (state_ == State::kResult && pending_ != '=' && op != '=') {
    pending_ = op;
    return;
  }
  // Strictly left to right, without precedence: 2 + 3 * 4 = shows 5 at the '*' and ends at 20.
  WorkOut();
  if (state_ != State::kError) pending_ = op;
}

void CalculatorEngine::Percent() {
  double percent = Shown() / 100;
  // 200 + 10 % turns 10 into 20 and shows 220; 200 * 10 % keeps 0.1 and shows 20.
  if (pending_ == '+' || pending_ == '-') percent *= operand_;
  Show(percent);
  if (state_ != State::kError) WorkOut();
}

void CalculatorEngine::ChangeSign() {
  if (display_ == "0") return;
  if (display_[0] == '-') {
    display_.erase(0, 1);
  } else {
    display_.insert(0, 1, '-');
  }
}

void CalculatorEngine::Backspace() {
  // Only a number being typed can be shortened; a result stays whole.
  if (state_ != State::kEntry) return;
  display_.pop_back();
  if (display_.empty() || display_ == "-") display_ = "0";
}

void CalculatorEngine::WorkOut() {
  const double shown = Shown();
  double result = shown;
  switch (pending_) {
    case '+':
      result = operand_ + shown;
      break;
    case '-':
      result = operand_ - shown;
      break;
    case '*':
      result = operand_ * shown;
      break;
    case '/':
      // NaN is not finite, so Show turns it into the error state.
      result = shown == 0 ? std::numeric_limits<double>::quiet_NaN() : operand_ / shown;
      break;
    default:
      break;
  }
  Show(result);
  // Go on with the number as shown, so 0.1 + 0.2 is 0.3 from here on.
  operand_ = Shown();
}

void CalculatorEngine::Show(double value) {
  // As many decimals as the display has room for beside the whole digits, rounded
  // as decimal arithmetic would, then without trailing zeros.
  const double magnitude = std::fabs(value);
  // 1234.5 has a logarithm of about 3.09, hence 4 whole digits and room for 11 decimals. Values
  // below 1 count one digit, which also keeps zero away from the logarithm.
  const int wholeDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  std::string text = std::isfinite(value) ? FormatDecimal(value, std::max(0, kMaxDigits - wholeDigits)) : "";
  // Zeros are cut only behind a point, so 100 stays 100 while 3.000 becomes 3.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text.empty() || DigitCount(text) > kMaxDigits) {
    display_ = "Error";
    state_ = State::kError;
    return;
  }
  display_ = text;
  state_ = State::kResult;
}

double CalculatorEngine::Shown() const {
  return std::strtod(display_.c_str(), nullptr);
}
