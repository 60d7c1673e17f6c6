/*
 * Takes a recipe's values out of its record as texts, lets the details dialog edit them, and puts
 * them back. SaveDBVars fills a TRcpDetRec, the dialog from RcpDetails edits it, and GetdbVars
 * parses the result into the record. The three share one field order and one set of widths, so a
 * field changed in one must be changed in the others. Zero stands for "not given" throughout: it
 * is shown as an empty field, and an empty field is read back as zero.
 */
#include "recipes/recipe_details.h"

#include <string>

#include "app/pick_lists.h"
#include "app/text_utils.h"
#include "controls/combo_box.h"
#include "controls/opt_validators.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "framework/button.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/static_text.h"

namespace {

// `value` right-aligned in `width` with `decimals` decimals; empty for 0.
std::string NumberText(double value, int width, int decimals) {
  // With width 5 and 3 decimals, 1.05 becomes "1.050", while 0 becomes an empty text and not
  // "0.000".
  return value == 0 ? std::string() : kit::SReal(value, width, decimals);
}

// An input line for `maxLen` characters checked by `validator` when it is left.
TInputLine* InsertNumberLine(TDialog& dialog, const TRect& bounds, int maxLen,
                             std::unique_ptr<TValidator> validator) {
  // The line takes over the validator; the returned pointer is for linking a label, and the dialog
  // owns the line.
  auto* line = dialog.Insert(std::make_unique<TInputLine>(bounds, maxLen, std::move(validator)));
  line->Options |= ofValidate;
  return line;
}

std::unique_ptr<TValidator> GravityValidator() {
  return std::make_unique<TOptRealRangeValidator>(5, 3, 0.0, 1.9);
}

}  // namespace

TRcpDetRec SaveDBVars(const QUAFRCP_Record& recipe) {
  TRcpDetRec details;
  details.dbRcpName = recipe._NAM_RCP.View();
  details.dbRcpCat = recipe._CAT_RCP.View();
  details.dbTxtMethod = recipe._TXT_METHOD.View();
  details.dbAvgSG = NumberText(recipe._AVG_SG, 5, 3);
  details.dbAvgFG = NumberText(recipe._AVG_FG, 5, 3);
  details.dbQtyRcp = NumberText(recipe._QTY_RCP, 4, 1);
  // Whole weeks have no decimals, so NumberText is not used, but 0 is left empty in the same way.
  details.dbTmeAgeWk = recipe._TME_AGE_WK == 0 ? std::string() : kit::SInteger(recipe._TME_AGE_WK, 2);
  return details;
}

// Only these seven fields are set, so `recipe` must already hold the record being edited, or a
// cleared one for a new recipe.
void GetdbVars(const TRcpDetRec& details, QUAFRCP_Record& recipe) {
  // Padding overwrites what a longer earlier name left behind: "Stout" is followed by 45 blanks.
  recipe._NAM_RCP = Fill(details.dbRcpName.View(), 50);
  recipe._CAT_RCP = Fill(details.dbRcpCat.View(), 15);
  recipe._TXT_METHOD = Fill(details.dbTxtMethod.View(), 15);
  recipe._AVG_SG = kit::RealVal(details.dbAvgSG.View());
  recipe._AVG_FG = kit::RealVal(details.dbAvgFG.View());
  recipe._QTY_RCP = kit::RealVal(details.dbQtyRcp.View());
  recipe._TME_AGE_WK = kit::Longval(details.dbTmeAgeWk.View());
}

TRcpName::TRcpName(const TRect& bounds) : TInputLine(bounds, 50) {}

bool TRcpName::Valid(std::uint16_t command) {
  // Cancel must work with an empty name, and cmValid asks only whether the control was built
  // properly, at a time when no name has been loaded yet.
  if (command == cmCancel || command == cmValid || !Trim(Text()).empty()) return TInputLine::Valid(command);
  // The focus moves before the box opens, so the user is back on the name when it closes.
  // Selecting the whole line then lets typing replace the blanks, and returning false keeps the
  // dialog open.
  Focus();
  MessageBox("Recipe Name is required.", mfError | mfOKButton);
  SelectAll(true);
  return false;
}

// The seven input lines go in as TRcpDetRec lists them.
std::unique_ptr<TDialog> RcpDetails() {
  auto dialog = std::make_unique<TDialog>(TRect(0, 5, 78, 17), "QUAF Recipe Details");
  auto* name = dialog->Insert(std::make_unique<TRcpName>(TRect(2, 3, 54, 4)));
  dialog->Insert(std::make_unique<TLabel>(TRect(1, 2, 13, 3), "Recipe Name", name));
  auto* category = dialog->Insert(std::make_unique<TInputLine>(TRect(56, 3, 73, 4), 15));
  dialog->Insert(TComboBox::Init(TRect(73, 3, 76, 4), category, StyleCombo.get()));
  dialog->Insert(std::make_unique<TLabel>(TRect(55, 2, 64, 3), "Category", category));
  auto* method = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 5, 19, 6), 15));
  dialog->Insert(TComboBox::Init(TRect(19, 5, 22, 6), method, MethodCombo.get()));
  dialog->Insert(std::make_unique<TLabel>(TRect(1, 4, 15, 5), "Recipe Method", method));
  auto* starting = InsertNumberLine(*dialog, TRect(41, 5, 48, 6), 5, GravityValidator());
  dialog->Insert(std::make_unique<TLabel>(TRect(23, 5, 40, 6), "Starting Gravity", starting));
  auto* finishing = InsertNumberLine(*dialog, TRect(69, 5, 76, 6), 5, GravityValidator());
  dialog->Insert(std::make_unique<TLabel>(TRect(50, 5, 68, 6), "Finishing Gravity", finishing));
  // Four characters with 1 decimal are enough for the largest batch, "99.0".
  auto* batch = InsertNumberLine(*dialog, TRect(15, 7, 21, 8), 4,
                                 std::make_unique<TOptRealRangeValidator>(4, 1, 0.0, 99.0));
  dialog->Insert(std::make_unique<TLabel>(TRect(1, 7, 14, 8), "Recipe makes", batch));
  auto* ageing =
      InsertNumberLine(*dialog, TRect(45, 7, 49, 8), 2, std::make_unique<TOptRangeValidator>(0, 99));
  dialog->Insert(std::make_unique<TLabel>(TRect(31, 7, 44, 8), "Age Beer for", ageing));
  dialog->Insert(std::make_unique<TButton>(TRect(54, 9, 64, 11), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(66, 9, 76, 11), "Cancel", cmCancel, bfNormal));
  // The unit texts carry no data, so adding them after the buttons does not disturb the transfer
  // order.
  dialog->Insert(std::make_unique<TStaticText>(TRect(22, 7, 30, 8), "gallons."));
  dialog->Insert(std::make_unique<TStaticText>(TRect(50, 7, 56, 8), "weeks."));
  dialog->SelectNext(false);
  return dialog;
}
