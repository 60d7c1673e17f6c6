// The beer labels and the log window's PrintLabels.
#include "brewlog/beer_labels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/brewing_calculations.h"
#include "app/help_contexts.h"
#include "app/text_utils.h"
#include "brewlog/log_window.h"
#include "db/kit/kit.h"
#include "db/kit/numbers.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"
#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/picture_validator.h"
#include "framework/program.h"

TLabelRec LblRec{};

namespace {

// A label sheet is a print job without a heading: the frame gives it its lines and
// its job name only.
constexpr ReportHeading kBeerLabels{"QUAF Beer Labels", 0, 0, 0};

// Bottles the count field can show.
constexpr long long kMostLabels = 99;

// Centres within the full width of the field, so that the proposal appears in the dialog as it
// will be printed.
std::string LabelLine(std::string_view text) {
  return Centred(text, kLabelWidth);
}

}  // namespace

Str<2> ProposedLabelCount(double gallons) {
  // Whole tenths, so that no binary fraction decides a rounding: t tenths of a
  // gallon less the five of half a gallon fill (t - 5) x 128 / 120 bottles.
  const double tenths = std::isfinite(gallons) ? std::round(gallons * 10) : 0;
  long long bottles = 0;
  // Half a gallon or less, a negative size and a size that is not finite (taken as 0 above) all
  // leave the count at 0.
  if (tenths > 5) {
    // The limit of 10000 tenths keeps a huge batch size from overflowing the conversion to an
    // integer; it lies far above the point where the count is capped anyway.
    const long long usable = static_cast<long long>(std::fmin(tenths, 10000)) - 5;
    // Rounds usable x 128 / 120 in integers by doubling both sides and adding half the divisor. 5
    // gallons: 50 tenths, 45 usable, (11520 + 120) / 240 = 48. From 9.8 gallons on (93 usable) the
    // result is held at 99.
    bottles = std::min(kMostLabels, (usable * 128 * 2 + 120) / 240);
  }
  return kit::SInteger(bottles, 2);
}

bool ProposeLabels(std::int32_t logId, TLabelRec& labels) {
  // Both guards stand before the first Select, so the early return for a missing entry restores
  // the tables as well.
  WalkGuard logGuard(dbQUAFLOG);
  WalkGuard recipeGuard(dbQUAFRCP);
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  kit::Find(kit::SInteger(logId, 5));
  if (!kit::Found) return false;
  // Refers to the log table's own record buffer, so it still reads the entry found above after the
  // recipe table is selected.
  const QUAFLOG_Record& entry = QUAFLOG;
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(entry._ID_RCP, 5));
  const bool recipeFound = kit::Found;
  const std::string name = recipeFound ? Trim(QUAFRCP._NAM_RCP.View()).substr(0, kLabelWidth) : "";
  const double gallons = recipeFound ? QUAFRCP._QTY_RCP : 0;

  std::string batch = "Batch " + kit::SInteger(entry._ID_LOG, 0) + "   ";
  if (entry._ST_GRAV > 0) batch += "SG " + kit::SReal(entry._ST_GRAV, 5, 3);
  if (entry._END_GRAV > 0) batch += " FG " + kit::SReal(entry._END_GRAV, 5, 3);
  labels.dbLbl1 = LabelLine(name);
  labels.dbLbl2 = LabelLine("Bottled on " + entry._DTE_END.ToString());
  labels.dbLbl3 = LabelLine(batch);
  // Without both gravities there is no alcohol to work out; the line is then empty, but LabelSheet
  // still prints it, so the label keeps its height.
  labels.dbLbl4 = entry._ST_GRAV > 0 && entry._END_GRAV > 0
                      ? LabelLine(kit::SReal(AlcPercent(entry._ST_GRAV, entry._END_GRAV), 3, 1) + "% alc")
                      : std::string();
  labels.dbNumLbl = ProposedLabelCount(gallons);
  return true;
}

std::unique_ptr<TDialog> RecipeLabel() {
  auto dialog = std::make_unique<TDialog>(TRect(18, 5, 61, 17), "Print Beer Label");
  dialog->HelpCtx = hcTLabels;
  // The four lines go in first and the count after them, in the order of TLabelRec, because
  // SetData and GetData match fields to the record by position.
  for (int line = 0; line < 4; ++line)
    dialog->Insert(std::make_unique<TInputLine>(TRect(4, 2 + line, 39, 3 + line), kLabelWidth));
  auto* count = dialog->Insert(std::make_unique<TInputLine>(
      TRect(21, 7, 25, 8), 2, std::make_unique<TPXPictureValidator>("[#, ][#, ]", false)));
  dialog->Insert(std::make_unique<TLabel>(TRect(3, 7, 20, 8), "Number of Labels", count));
  dialog->Insert(std::make_unique<TButton>(TRect(16, 9, 26, 11), "Print", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(29, 9, 39, 11), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

TReportFrame LabelSheet(const TLabelRec& labels) {
  // The first line is centred, so its leading blanks are taken off before it becomes part of the
  // job name.
  TReportFrame sheet(kBeerLabels, kit::Ltrim(labels.dbLbl1.View()));
  const int count = kit::IntegerVal(labels.dbNumLbl.View());
  for (int label = 0; label < count; ++label) {
    sheet.Line(labels.dbLbl1.View());
    sheet.Line(labels.dbLbl2.View());
    sheet.Line(labels.dbLbl3.View());
    sheet.Line(labels.dbLbl4.View());
    // The two empty lines bring each label to six lines, the step from one label to the next: 48
    // labels make 288 lines.
    sheet.Line("");
    sheet.Line("");
  }
  return sheet;
}

void TLogWindow::PrintLabels() {
  // ProposeLabels looks the entry up in the log table by LogRecNo, so an entry not yet saved has
  // to be stored first.
  if (!SaveNewEntryFirst(mfConfirmation)) return;
  if (!ProposeLabels(LogRecNo, LblRec)) {
    MessageBox("This log entry is no longer in the log.", mfError | mfOKButton);
    return;
  }
  auto dialog = TProgram::Application->ValidView(RecipeLabel());
  if (!dialog) return;
  dialog->SetData(&LblRec);
  // Cancel returns before GetData, so LblRec keeps the proposal and not the edits.
  if (TProgram::Application->Desktop->ExecView(dialog.get()) == cmCancel) return;
  dialog->GetData(&LblRec);
  dialog.reset();
  PrintReport(LabelSheet(LblRec));
}
