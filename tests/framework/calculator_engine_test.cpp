#include "framework/calculator_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The display after pressing `keys` one by one on a fresh calculator; B stands for
// Backspace, S for the change of sign.
std::string After(const std::string& keys) {
  CalculatorEngine engine;
  for (char key : keys) {
    char pressed = key == 'B'   ? CalculatorEngine::kBackspace
                   : key == 'S' ? CalculatorEngine::kChangeSign
                                : key;
    EXPECT_TRUE(engine.Press(pressed)) << "key " << key << " of " << keys;
  }
  return engine.Display();
}

TEST(CalculatorEngine, WorksKeySequencesAsAPocketCalculator) {
  struct Case {
    const char* Keys;
    const char* Display;
  };
  const Case cases[] = {
      {"", "0"},
      {"12+3=", "15"},
      {"7-10=", "-3"},
      {"6*7=", "42"},
      {"1/4=", "0.25"},
      {"1/3=", "0.33333333333333"},
      {"2+3*4=", "20"},  // worked out from left to right, as a pocket calculator does
      {"2+3*", "5"},     // an operator shows the result so far
      {"5+*3=", "15"},   // a second operator replaces the first
      {"5+=", "10"},     // '=' after an operator takes the number shown again
      {"2+3==", "5"},
      {"2+3=4", "4"},     // a digit after a result starts a new number
      {"2+3=*2=", "10"},  // an operator after a result goes on with it
      {".1+.2=", "0.3"},  // no binary artefact reaches the display
      {"1.0505*1=", "1.0505"},
      {"0.1*3=", "0.3"},
      {"007", "7"},
      {"1..5", "1.5"},
      {"3.", "3."},
      {"200+10%", "220"},
      {"200-10%", "180"},
      {"200*10%", "20"},
      {"200/10%", "2000"},
      {"50%", "0.5"},
      {"5S", "-5"},
      {"5SS", "5"},
      {"0S", "0"},
      {"-5=", "-5"},
      {"9S*2=", "-18"},
      {"2+3=S", "-5"},
      {"123B", "12"},
      {"1BB", "0"},
      {"5SB", "0"},
      {"2+3=B", "5"},  // a result is not edited
      {"123C", "0"},
      {"2+3C4=", "4"},  // Clear forgets the pending operation
      {"1/0=", "Error"},
      {"1/0=5+5=", "Error"},  // only Clear goes on from an error
      {"1/0=C2+2=", "4"},
      {"999999999999999", "999999999999999"},
      {"9999999999999999", "999999999999999"},  // no sixteenth digit
      {"999999999999999+1=", "Error"},          // too large for the display
      {"99999999999999.9+0.1=", "100000000000000"},
      {"0.000000000000001", "0.00000000000000"},  // the fifteenth digit is the limit
      {"1/3*3=", "0.99999999999999"},
      {"1/100000000000000/10=", "0"},  // below the last decimal the display has
  };
  for (const Case& c : cases) EXPECT_EQ(After(c.Keys), c.Display) << c.Keys;
}

TEST(CalculatorEngine, ReportsItsErrorAndWhichKeysItKnows) {
  CalculatorEngine engine;
  EXPECT_FALSE(engine.Press('x'));
  EXPECT_FALSE(engine.Press('\r'));
  for (char key : std::string("8/0=")) engine.Press(key);
  EXPECT_TRUE(engine.HasError());
  engine.Press(CalculatorEngine::kClear);
  EXPECT_FALSE(engine.HasError());
  EXPECT_EQ(engine.Display(), "0");
}

}  // namespace
