/*
 * Builds the filter dialog control by control and hands it over unrun. The controls that hold data
 * are inserted in the order of TFilterRec's fields, ending with the memo, so a change to one order
 * needs the same change to the other. Pick lists, labels and the memo are given pointers to
 * controls made before them, which fixes the order within each group.
 */
#include "recipes/filter_dialog.h"

#include "app/help_contexts.h"
#include "app/pick_lists.h"
#include "controls/combo_box.h"
#include "controls/opt_validators.h"
#include "framework/button.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/memo.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "recipes/recipe_filter.h"

namespace {

// An optional bound of a range: `width` characters with `decimals` decimals from
// 0 to `max`, checked when the field is left.
void InsertBound(TDialog& dialog, const TRect& bounds, int width, int decimals, double max) {
  // `width` limits both the typing and the validator's number: 5 characters with 3 decimals hold
  // "1.900", 4 with 1 decimal hold "99.9".
  auto* line = dialog.Insert(std::make_unique<TInputLine>(
      bounds, width,
      std::make_unique<TOptRealRangeValidator>(static_cast<std::uint8_t>(width),
                                               static_cast<std::uint8_t>(decimals), 0.0, max)));
  // Without this option the validator would not run when the focus leaves the field.
  line->Options |= ofValidate;
}

}  // namespace

std::unique_ptr<TDialog> FilterDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(5, 0, 74, 22), "QUAF Filter");
  dialog->Options |= ofCentered;
  dialog->HelpCtx = hcSFilterQUAF;
  // The 15 characters match Str<15> in TFilterRec; a different length here would shift every field
  // after it.
  auto* category = dialog->Insert(std::make_unique<TInputLine>(TRect(25, 2, 42, 3), 15));
  dialog->Insert(TComboBox::Init(TRect(42, 2, 45, 3), category, StyleCombo.get()));
  dialog->Insert(std::make_unique<TLabel>(TRect(3, 2, 19, 3), "Recipe Category", category));
  auto* method = dialog->Insert(std::make_unique<TInputLine>(TRect(25, 4, 42, 5), 15));
  dialog->Insert(TComboBox::Init(TRect(42, 4, 45, 5), method, MethodCombo.get()));
  dialog->Insert(std::make_unique<TLabel>(TRect(4, 4, 19, 5), "Brewing Method", method));
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 7, 19, 8), "Starting Gravity"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(26, 6, 29, 7), "Min"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(42, 6, 45, 7), "Max"));
  // Each pair goes in as minimum, then maximum, as dbflMinSG and dbflMaxSG follow each other in
  // the record.
  InsertBound(*dialog, TRect(24, 7, 31, 8), 5, 3, 1.9);
  InsertBound(*dialog, TRect(40, 7, 47, 8), 5, 3, 1.9);
  dialog->Insert(std::make_unique<TStaticText>(TRect(5, 9, 19, 10), "Ending Gravity"));
  InsertBound(*dialog, TRect(24, 9, 31, 10), 5, 3, 1.9);
  InsertBound(*dialog, TRect(40, 9, 47, 10), 5, 3, 1.9);
  dialog->Insert(std::make_unique<TStaticText>(TRect(4, 11, 19, 12), "Alcohol percent"));
  InsertBound(*dialog, TRect(25, 11, 31, 12), 4, 1, 99.9);
  InsertBound(*dialog, TRect(41, 11, 47, 12), 4, 1, 99.9);
  auto* bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(64, 14, 65, 18)));
  // The memo's data is a length followed by its buffer, matching dbflTextLen and dbflText, so its
  // capacity must stay kFilterTextSize.
  auto* text = dialog->Insert(std::make_unique<TMemo>(TRect(4, 14, 64, 18), nullptr, bar, nullptr,
                                                      static_cast<int>(kFilterTextSize)));
  dialog->Insert(std::make_unique<TLabel>(TRect(3, 13, 37, 14), "Search for Recipe Text Containing", text));
  dialog->Insert(std::make_unique<TButton>(TRect(36, 19, 44, 21), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(46, 19, 56, 21), "Cancel", cmCancel, bfNormal));
  dialog->Insert(std::make_unique<TButton>(TRect(58, 19, 66, 21), "Help", cmHelp, bfNormal));
  // Called after the last Insert, so that the focus ends on the category line and not on a button.
  dialog->SelectNext(false);
  return dialog;
}
