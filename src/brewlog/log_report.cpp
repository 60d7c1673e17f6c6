// The log report and the log window's Print.
#include "brewlog/log_report.h"

#include <string>

#include "app/quaf_commands.h"
#include "app/report_lines.h"
#include "brewlog/log_window.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/records.h"
#include "db/walk_guard.h"
#include "framework/message_box.h"

namespace {

// Lines the entry's details count, the empty line after them included.
constexpr int kDetailLines = 7;

// The name field of recipe `recipeId` as it is held (its trailing blanks count in
// centring it), or empty when the recipe table has no such recipe.
std::string HeadingName(std::int32_t recipeId) {
  kit::Select(dbQUAFRCP);
  kit::Set_Order_To(ixRCPID);
  kit::Find(kit::SInteger(recipeId, 5));
  return kit::Found ? QUAFRCP._NAM_RCP.ToString() : std::string();
}

}  // namespace

std::optional<TReportFrame> LogReport(std::int32_t logId) {
  WalkGuard logGuard(dbQUAFLOG);
  WalkGuard recipeGuard(dbQUAFRCP);
  kit::Select(dbQUAFLOG);
  kit::Set_Order_To(ixLOGID);
  kit::Find(kit::SInteger(logId, 5));
  if (!kit::Found) return std::nullopt;
  const QUAFLOG_Record& entry = QUAFLOG;
  TReportFrame frame(kLogReportHeading, HeadingName(entry._ID_RCP));
  frame.PageHeading();
  PrintLogEntryHead(frame, entry);
  if (entry._QTY_HOP_IB > 0) {
    frame.Line("   Hop IBUs         : " + kit::SReal(entry._QTY_HOP_IB, 3, 1));
    frame.CountLines(1);
  }
  frame.Line("");
  frame.CountLines(kDetailLines);
  PrintLogNotes(frame);
  frame.FormFeed();
  return frame;
}

void TLogWindow::Print() {
  if (LogRecNo == 0) {
    if (!SaveNewEntryFirst(mfConfirmation)) return;
  } else if (Changed()) {
    // No stops the printout; Cancel prints the entry as last saved.
    switch (MessageBox("Save Log Entry?", mfConfirmation | mfYesNoCancel)) {
      case cmYes:
        if (!Valid(cmQuafSave) || !SaveInQuaf()) return;
        break;
      case cmNo:
        return;
      default:
        break;
    }
  }
  if (MessageBox("Print Log Entry?", mfConfirmation | mfYesNoCancel) != cmYes) return;
  std::optional<TReportFrame> report = LogReport(LogRecNo);
  if (!report) {
    MessageBox("This log entry is no longer in the log.", mfError | mfOKButton);
    return;
  }
  PrintReport(*report);
}
