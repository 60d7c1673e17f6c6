/*
 * Builds the hop worksheet dialog and works out the bitterness of its rows. HopIBUDialog inserts
 * the fields of each row in the order of THopIBU, and that order is what lets the dialog's data be
 * read as a THopIBURec. While the dialog runs, THopAAULine fills in a missing rating from the hop
 * list, and on OK THopDialog::Valid adds up the rows with HopRowsIBU and refuses a total too large
 * for a log entry. The total depends on Volume, so a caller with another batch size has to set it
 * before running the dialog.
 */
#include "brewlog/hop_worksheet.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/brewing_calculations.h"
#include "app/help_contexts.h"
#include "app/pick_lists.h"
#include "controls/combo_box.h"
#include "controls/opt_validators.h"
#include "db/hop_list.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "framework/button.h"
#include "framework/message_box.h"
#include "framework/static_text.h"
#include "text/decimal_format.h"

// Each text takes one byte more than its characters, so a row is 29 bytes and the record 116.
// Valid copies the dialog's raw data over it, which padding would shift.
static_assert(sizeof(THopIBURec) == 4 * (5 + 16 + 5 + 3), "the rows are their fields' data, back to back");

namespace {

// The highest rating the worksheet takes; the hop list may hold higher ones.
constexpr double kMaxWorksheetAAU = 25.9;

}  // namespace

double HopRowIBU(double volume, const THopIBU& row) {
  return FHopIBU(volume, kit::RealVal(row.dbQtyHop.View()), kit::RealVal(row.dbQtyAAU.View()),
                 kit::IntegerVal(row.dbTmeBoil.View()));
}

double HopRowsIBU(double volume, const THopIBURec& rows) {
  double total = 0;
  for (const THopIBU& row : rows) total += HopRowIBU(volume, row);
  return total;
}

// --- THopAAULine.

THopAAULine::THopAAULine(const TRect& bounds, int maxLen, int hLine, TInputLine* nameLine)
    : TInputLine(bounds, maxLen, std::make_unique<TOptRealRangeValidator>(4, 1, 0, kMaxWorksheetAAU)),
      HLine(hLine),
      nameLine_(nameLine) {
  Options |= ofValidate;
}

void THopAAULine::SetState(std::uint16_t flags, bool enable) {
  // The tests run left to right: a rating already entered is kept without a search, and the search
  // comes last because it leaves the hop found in QUAFHOP for the next line.
  if ((flags & sfSelected) && enable && kit::RealVal(Data) == 0 && FindHopListEntry(nameLine_->Text())) {
    double rating = QUAFHOP._QTY_AAU;
    // A hop rated 30.0 is possible in the hop list but would fail this field's own check, so it is
    // not offered.
    if (rating > 0 && rating <= kMaxWorksheetAAU) SetText(kit::SReal(rating, 4, 1));
  }
  TInputLine::SetState(flags, enable);
}

// --- THopDialog.

THopDialog::THopDialog(const TRect& bounds) : TDialog(bounds, "Hop IBU information") {}

bool THopDialog::Valid(std::uint16_t command) {
  // The fields are checked first, so the sum below is made from accepted entries.
  if (!TDialog::Valid(command)) return false;
  // Other commands, such as Cancel, are not held up by a total that is too high.
  if (command != cmOK) return true;
  // Sized by the dialog itself, so GetData has room for whatever its views write; the rows are
  // then copied from the front.
  std::vector<char> data(DataSize());
  GetData(data.data());
  THopIBURec rows;
  std::memcpy(&rows, data.data(), std::min(sizeof rows, data.size()));
  // The comparison uses the rounded text that the message shows: 999.04 becomes 999.0 and passes,
  // 999.06 becomes 999.1 and is refused.
  std::string total = FormatDecimal(HopRowsIBU(Volume, rows), 1);
  if (kit::RealVal(total) <= kMaxLogIBU) return true;
  MessageBox("The total of " + total + " IBU is more than the 999 a log entry can hold.",
             mfError | mfOKButton);
  return false;
}

std::unique_ptr<THopDialog> HopIBUDialog() {
  auto dialog = std::make_unique<THopDialog>(TRect(11, 4, 69, 18));
  dialog->HelpCtx = hcTHopIBUWS;
  dialog->Insert(std::make_unique<TStaticText>(TRect(2, 2, 10, 3), "Qty (oz)"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(13, 2, 21, 3), "Hop Name"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(36, 2, 43, 3), "Hop AAU"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(47, 1, 56, 2), "Boil Time"));
  dialog->Insert(std::make_unique<TStaticText>(TRect(47, 2, 56, 3), "(minutes)"));
  TInputLine* first = nullptr;
  for (int row = 1; row <= 4; ++row) {
    // Rows stand on every second line: 3, 5, 7 and 9.
    const int y = 1 + 2 * row;
    auto* quantity = dialog->Insert(std::make_unique<TInputLine>(
        TRect(2, y, 8, y + 1), 4, std::make_unique<TOptRealRangeValidator>(4, 2, 0, 9.99)));
    quantity->Options |= ofValidate;
    if (first == nullptr) first = quantity;
    auto* name = dialog->Insert(std::make_unique<TInputLine>(TRect(13, y, 30, y + 1), 15));
    dialog->CHopName[static_cast<std::size_t>(row - 1)] = name;
    // If no combo box results, the row simply has no button and the name can still be typed.
    if (auto combo = TComboBox::Init(TRect(30, y, 33, y + 1), name, HopCombo.get()))
      dialog->Insert(std::move(combo));
    // Gets the name field of the same row, whose text it looks up when it is selected.
    dialog->Insert(std::make_unique<THopAAULine>(TRect(36, y, 42, y + 1), 4, row, name));
    auto* boil = dialog->Insert(std::make_unique<TInputLine>(TRect(49, y, 53, y + 1), 2,
                                                             std::make_unique<TOptRangeValidator>(0, 99)));
    boil->Options |= ofValidate;
  }
  dialog->Insert(std::make_unique<TButton>(TRect(31, 11, 41, 13), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(44, 11, 54, 13), "Cancel", cmCancel, bfNormal));
  first->Select();
  return dialog;
}
