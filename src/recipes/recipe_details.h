// The recipe details: a recipe's structured values (name, category, method,
// gravities, batch size, ageing time) as the details dialog edits them, their
// exchange with the recipe record buffer, and the details dialog with its
// required name.
#pragma once

#include <memory>

#include "db/records.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "text/str.h"

// The details dialog's transfer record: seven texts in control order.
struct TRcpDetRec {
  Str<50> dbRcpName;
  Str<15> dbRcpCat;
  Str<15> dbTxtMethod;
  Str<5> dbAvgSG;
  Str<5> dbAvgFG;
  Str<4> dbQtyRcp;
  Str<2> dbTmeAgeWk;
};
static_assert(sizeof(TRcpDetRec) == 103, "a details record is packed");

// The details of `recipe`: name, category and method as held (blank-padded); the
// gravities with 3 decimals in 5 characters, the batch size with 1 decimal in 4,
// the ageing time in 2, each empty when 0.
TRcpDetRec SaveDBVars(const QUAFRCP_Record& recipe);

// Puts `details` into `recipe`: name, category and method blank-padded to their
// fields, the numbers read as the kit reads typed numbers (empty is 0). The
// identifier and the text reference stay as they are.
void GetdbVars(const TRcpDetRec& details, QUAFRCP_Record& recipe);

// The recipe name line of the details dialog: a name is required.
class TRcpName : public TInputLine {
 public:
  // A line of 50 characters on `bounds`.
  explicit TRcpName(const TRect& bounds);
  // For any command but cmCancel and cmValid, a name of nothing but blanks is
  // refused: the line is focused, "Recipe Name is required." is shown in an error
  // box and the whole line selected. Otherwise as a plain input line.
  bool Valid(std::uint16_t command) override;
};

// "QUAF Recipe Details", 78 x 12 at column 0, row 5 of the desktop: the name, the
// category and the method (with their pick lists StyleCombo and MethodCombo), the
// starting and finishing gravities (0.000 to 1.900), the batch size in gallons (0.0
// to 99.0) and the ageing time in weeks (0 to 99), each number optional and checked
// when its field is left; OK (default) and Cancel. Its data is a TRcpDetRec; the
// name line has the focus. The caller sets the help context, loads, runs, reads and
// disposes of it.
std::unique_ptr<TDialog> RcpDetails();
