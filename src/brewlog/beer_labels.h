// Beer labels for the bottles of one brewed batch: four 33-column lines composed
// from the log entry and its recipe, the dialog "Print Beer Label" in which the
// brewer edits them and sets how many to print, and the sheet of plain lines that
// goes to the printer channel. The log window's PrintLabels runs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/report_frame.h"
#include "framework/dialog.h"
#include "text/str.h"

// Columns of a label line.
inline constexpr std::size_t kLabelWidth = 33;

// The label dialog's data, in the order of its fields.
#pragma pack(push, 1)
struct TLabelRec {
  Str<kLabelWidth> dbLbl1;  // the recipe's name
  Str<kLabelWidth> dbLbl2;  // "Bottled on " and the bottling date
  Str<kLabelWidth> dbLbl3;  // the batch number and its gravities
  Str<kLabelWidth> dbLbl4;  // the alcohol
  Str<2> dbNumLbl;          // how many labels to print
};
#pragma pack(pop)

// The labels last proposed or printed.
extern TLabelRec LblRec;

// The labels a batch of `gallons` (the recipe's batch size) fills: half a gallon
// lost to the yeast, the rest in 12-ounce bottles, rounded to the nearest bottle
// (halves away from zero) and held to 0 to 99, as the count field shows it, two
// characters wide (" 0", "48"). The batch size is taken in whole tenths of a
// gallon, as its field holds it.
Str<2> ProposedLabelCount(double gallons);

// Fills `labels` for log entry `logId` and its recipe, each line centred in 33
// columns: the recipe's name (cut to 33 characters; none when the recipe is not
// in the recipe table); "Bottled on " and the bottling date; "Batch ", the entry's
// number and three blanks, then "SG " and the starting gravity when it is above 0
// and " FG " and the finishing gravity when that is (each 5 wide with 3 decimals);
// the alcohol 3 wide with 1 decimal and "% alc" when both gravities are above 0,
// else nothing. The count is ProposedLabelCount of the recipe's batch size (0
// gallons without a recipe). False, with `labels` untouched, when the log table
// has no such entry. The tables' positions, orders and buffers are as they were.
bool ProposeLabels(std::int32_t logId, TLabelRec& labels);

// "Print Beer Label", (18,5)-(61,17) on the desktop, help context hcTLabels: the
// four label lines (33 characters each), "Number of Labels" (two places, each a
// digit or a blank), Print (cmOK, default) and Cancel. Its data is a TLabelRec;
// the first label line has the focus. The caller runs and disposes of it.
std::unique_ptr<TDialog> RecipeLabel();

// The sheet of labels to print: as many labels as dbNumLbl reads as a whole number
// (a blank count is 0), each its four lines as they stand and two empty lines, with
// no heading and no form feed, as plain lines for a label printer. Nothing is
// written for a count of 0. Its job is named "QUAF Beer Labels - " and the first
// line without its blanks.
TReportFrame LabelSheet(const TLabelRec& labels);
