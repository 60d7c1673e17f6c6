// The "D" line on its own: what each kind of line from another machine reads as,
// and how values are written so that they read back in their places.
#include "exchange/qrx_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds what one "D" line carries in a form gtest can compare and print. The defaults make {}
// stand for a line without fields. The members are not in line order: the method is the fifth
// field of a line but the third member here.
struct Values {
  std::string Name, Category, Method;
  double Gallons = 0;
  int Weeks = 0;
  double StartingGravity = 0, FinishingGravity = 0;

  // Doubles are compared exactly, so the parser must give the same double as the literal in the
  // table.
  friend bool operator==(const Values&, const Values&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "{\"" << v.Name << "\", \"" << v.Category << "\", \"" << v.Method << "\", " << v.Gallons
               << ", " << v.Weeks << ", " << v.StartingGravity << ", " << v.FinishingGravity << "}";
  }
};

Values Parsed(std::string_view line) {
  QUAFRCP_Record recipe;
  // Both are set to nonzero values before the parse, so a parser that cleared or overwrote the
  // whole record would show.
  recipe._ID_RCP = 7;
  recipe._TXT_RCP.Block = 3;
  ParseQrxDataLine(line, recipe);
  EXPECT_EQ(recipe._ID_RCP, 7) << "the identifier stays";
  EXPECT_EQ(recipe._TXT_RCP.Block, 3) << "the text reference stays";
  return {std::string(recipe._NAM_RCP.View()),
          std::string(recipe._CAT_RCP.View()),
          std::string(recipe._TXT_METHOD.View()),
          recipe._QTY_RCP,
          recipe._TME_AGE_WK,
          recipe._AVG_SG,
          recipe._AVG_FG};
}

TEST(QrxFormat, DataLinesReadIntoTheirFields) {
  const std::string sixty(60, 'n');
  struct Case {
    std::string Line;
    Values Expected;
    const char* Why;
  };
  // When fields shift, each text is read by the reader of the place it lands in. For "Stout,
  // Imperial" the category is " Imperial", the gallons get "Stout" and give 0, the weeks get "5.5"
  // and give 5, and 1.025 is an eighth field and is dropped. Whether a number fits is judged by
  // its rounded form, but the unrounded value is kept: 99.94 stays, while 99.95 would need 100.0
  // and gives 0.
  const Case cases[] = {
      {"DPale Ale,Ale,5.0,4,All Grain,1.048,1.012",
       {"Pale Ale", "Ale", "All Grain", 5, 4, 1.048, 1.012},
       "whole"},
      {"DPale Ale,Ale,5",
       {"Pale Ale", "Ale", "", 5, 0, 0, 0},
       "missing fields are empty, never the last repeated"},
      {"D", {}, "no fields"},
      {"DStout, Imperial,Stout,5.5,12,Extract,1.095,1.025",
       {"Stout", " Imperial", "12", 0, 5, 0, 1.095},
       "a comma in a name written by another program shifts the fields"},
      {"D Pale Ale , Ale  ,5,4,m  ,1.05,1.01   ",
       {" Pale Ale ", " Ale  ", "m  ", 5, 4, 1.05, 1.01},
       "blanks kept but at the end of the line"},
      {"D" + sixty + "," + sixty + ",1,1," + sixty,
       {sixty.substr(0, 50), sixty.substr(0, 15), sixty.substr(0, 15), 1, 1, 0, 0},
       "texts cut to their fields"},
      {"Da,b,1,2,c,1.01,1.02,extra,more",
       {"a", "b", "c", 1, 2, 1.01, 1.02},
       "beyond seven fields nothing counts"},
      {"Da,b,99.94,99,c,9.999,0", {"a", "b", "c", 99.94, 99, 9.999, 0}, "the largest values that fit"},
      {"Da,b,99.96,100,c,9.9996,10.5", {"a", "b", "c", 0, 0, 0, 0}, "values that do not fit are 0"},
      {"Da,b,99.95,99.4,c,9.9995,9.9994", {"a", "b", "c", 0, 99, 0, 9.9994}, "halfway rounds away from zero"},
      {"Da,b,-5,-1,c,-1.05,abc", {"a", "b", "c", 0, 0, 0, 0}, "negative values and non-numbers are 0"},
      {"Da,b,1e1,4.9,c,1.05e0,$1.01", {"a", "b", "c", 10, 4, 1.05, 1.01}, "the kit's readers"},
      {std::string("D\0a\0,b\0,1,1,\0m", 14),
       {" a ", "b ", " m", 1, 1, 0, 0},
       "NULs, which no field keeps, as blanks"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.Line), c.Expected) << c.Why;
}

TEST(QrxFormat, WrittenValuesReadBackInTheirPlaces) {
  QUAFRCP_Record recipe;
  // The explicit length of 20 takes in the NUL and the x after it. The comma is written as a
  // semicolon, and CR, LF, 0x1A and NUL as one blank each.
  recipe._NAM_RCP = std::string("Stout, Imperial\r\n\x1a\0x", 20);
  recipe._CAT_RCP = "Stout,Dry      ";
  recipe._TXT_METHOD = "Extract";
  recipe._QTY_RCP = 12.5;
  recipe._TME_AGE_WK = 12;
  recipe._AVG_SG = 1.1;
  recipe._AVG_FG = 1.0205;
  const std::string line = QrxDataLine(recipe);
  EXPECT_EQ(line, "DStout; Imperial    x,Stout;Dry,12.5,12,Extract,1.100,1.021");
  // The gravity set as 1.0205 comes back as 1.021, since three decimals are written. The
  // parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(Parsed(line), (Values{"Stout; Imperial    x", "Stout;Dry", "Extract", 12.5, 12, 1.1, 1.021}));
}

}  // namespace
