/*
 * Builds the recipe report as a frame of counted lines, and runs the print command that asks for
 * its sections. The section printers take their values from the record buffers, so a record has to
 * be found before they run. RecipeReport finds the recipe, then adds the chosen sections in a
 * fixed order; the log section walks a second table under its own guard. Lines written singly are
 * counted by hand next to where they are written, since the page breaks depend on that count.
 */
#include "recipes/recipe_report.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/help_contexts.h"
#include "app/report_lines.h"
#include "app/text_utils.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/desktop.h"
#include "framework/editor.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "recipes/recipe_window.h"
#include "text/decimal_format.h"

std::uint16_t dbRcpPrint = 0;

namespace {

// Lines a log entry needs on its page before it is begun.
constexpr int kEntryReserve = 8;
// The width of the log section's rules.
constexpr std::size_t kRuleWidth = 79;

// `text` right-aligned in at least `width` columns.
std::string RightAligned(const std::string& text, std::size_t width) {
  // In width 2 an age of 8 weeks becomes " 8" and 12 stays as it is; longer text is never cut.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// One log entry, the one in the log buffer.
void PrintLogEntry(TReportFrame& frame) {
  const QUAFLOG_Record& entry = QUAFLOG;
  // Reserving before the first line keeps the head of an entry from being split over two pages.
  frame.Reserve(kEntryReserve);
  PrintLogEntryHead(frame, entry);
  if (entry._QTY_HOP_IB > 0) {
    frame.Line("   Hop IBUs         : " + FormatDecimal(entry._QTY_HOP_IB, 2));
    frame.CountLines(1);
  }
  frame.Line("");
  frame.CountLines(5);
  PrintLogNotes(frame);
  frame.Line(std::string(kRuleWidth, '='));
  frame.Line("");
  frame.CountLines(2);
}

}  // namespace

std::unique_ptr<TDialog> RcpPrintDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(25, 7, 52, 15), "Print Recipe");
  auto* sections = dialog->Insert(std::make_unique<TCheckBoxes>(
      TRect(1, 1, 25, 4),
      std::vector<std::string>{"Print Recipe Text", "Print Recipe Stats", "Print Log Entries"}));
  // Each box owns the bit of its position, so the order of the labels must match the opt
  // constants: text 1 plus stats 2 marks the first two boxes with 3.
  sections->Value = optPrintText | optPrintStats;
  dialog->Insert(std::make_unique<TButton>(TRect(1, 5, 11, 7), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(15, 5, 25, 7), "Cancel", cmCancel, bfNormal));
  dialog->SelectNext(false);
  return dialog;
}

void PrintRcpStats(TReportFrame& frame) {
  const QUAFRCP_Record& recipe = QUAFRCP;
  frame.Line("   Category         : " + recipe._CAT_RCP.ToString());
  frame.Line("   Method           : " + recipe._TXT_METHOD.ToString());
  frame.Line("   Starting Gravity : " + FormatDecimal(recipe._AVG_SG, 3));
  frame.Line("   Ending Gravity   : " + FormatDecimal(recipe._AVG_FG, 3));
  PrintAlcohol(frame, recipe._AVG_SG, recipe._AVG_FG);
  frame.Line("   Recipe Makes     : " + RightAligned(FormatDecimal(recipe._QTY_RCP, 1), 2) + " gallons.");
  frame.Line("   Age Beer         : " + RightAligned(std::to_string(recipe._TME_AGE_WK), 2) + " weeks.");
  frame.Line("");
  // Six lines and the empty one make 7; the alcohol line is not in this number because
  // PrintAlcohol accounts for it.
  frame.CountLines(7);
}

void PrintRcpLog(TReportFrame& frame, std::int32_t recipeId) {
  WalkGuard guard(dbQUAFLOG);
  kit::Select(dbQUAFLOG);
  kit::GoTop();
  kit::Set_Order_To(ixRCPLID);
  kit::Find(kit::SInteger(recipeId, 5));
  // Leaving before the banner is what keeps a recipe without entries from getting an empty
  // section.
  if (!kit::Found) return;
  frame.Reserve(kEntryReserve);
  frame.Line(std::string(33, '=') + " Log Entries " + std::string(33, '='));
  // In this index the entries of one recipe stand together, so the walk ends at the first entry of
  // another recipe or at the end of the table. Each skip refills the buffer that PrintLogEntry
  // reads.
  for (; !kit::dEOF() && QUAFLOG._ID_RCP == recipeId; kit::Skip(1)) PrintLogEntry(frame);
}

std::optional<TReportFrame> RecipeReport(std::int32_t recipeId, std::uint16_t options,
                                         std::string_view text) {
  // The guard lives until the return, so the caller's position and buffer come back on both ways
  // out, after the sections have read the found record.
  WalkGuard guard(dbQUAFRCP);
  kit::Select(dbQUAFRCP);
  kit::GoTop();
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(recipeId, 5));
  if (!kit::Found) return std::nullopt;
  TReportFrame frame(kRecipeReportHeading, QUAFRCP._NAM_RCP.View());
  frame.PageHeading();
  if (options & optPrintStats) PrintRcpStats(frame);
  if (options & optPrintText) frame.CountedText(text);
  if (options & optPrintLog) PrintRcpLog(frame, recipeId);
  frame.FormFeed();
  return frame;
}

TReportFrame UnsavedRecipeReport(std::string_view text) {
  TReportFrame frame(kRecipeReportHeading, "");
  frame.PageHeading();
  frame.CountedText(text);
  return frame;
}

void TRecipeWindow::Print() {
  if (QUAFRcpID == 0) {
    if (MessageBox("Print current file?", mfConfirmation | mfYesNoCancel) == cmYes)
      PrintReport(UnsavedRecipeReport(Editor->Text()));
    return;
  }
  auto dialog = TProgram::Application->ValidView(RcpPrintDialog());
  if (!dialog) return;
  dialog->HelpCtx = hcFPrint;
  if (TProgram::Application->Desktop->ExecView(dialog.get()) == cmCancel) return;
  // Read only after the dialog was accepted, so a cancelled one leaves the earlier choice in
  // dbRcpPrint.
  dialog->GetData(&dbRcpPrint);
  dialog.reset();
  if ((dbRcpPrint & (optPrintText | optPrintStats | optPrintLog)) == 0) return;
  // The text comes from the editor, so unsaved changes are printed, while the statistics are those
  // stored in the table.
  std::optional<TReportFrame> report = RecipeReport(QUAFRcpID, dbRcpPrint, Editor->Text());
  if (!report) {
    MessageBox(Trim(RecipeName.View()) + " is no longer in the recipe book.", mfError | mfOKButton);
    return;
  }
  PrintReport(*report);
}
