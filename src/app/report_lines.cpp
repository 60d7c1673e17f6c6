/*
 * Writes the shared lines into the caller's frame, which carries the page count from one call to
 * the next.
 */
#include "app/report_lines.h"

#include <string>
#include <vector>

#include "app/brewing_calculations.h"
#include "app/memo_text_lines.h"
#include "db/kit/kit.h"
#include "db/records.h"
#include "text/decimal_format.h"

void PrintAlcohol(TReportFrame& frame, double starting, double finishing) {
  if (starting == 0 || finishing == 0) return;
  frame.Line("   Alcohol content  : " + FormatDecimal(AlcPercent(starting, finishing), 1) + "%");
  // CountLines only adds: a page filled here breaks once a later CountedLine or Reserve checks the
  // count.
  frame.CountLines(1);
}

void PrintLogEntryHead(TReportFrame& frame, const QUAFLOG_Record& entry) {
  frame.Line("   Date Started     : " + entry._DTE_ST.ToString());
  frame.Line("   Date Bottled     : " + entry._DTE_END.ToString());
  frame.Line("   Starting Gravity : " + FormatDecimal(entry._ST_GRAV, 3));
  frame.Line("   Ending Gravity   : " + FormatDecimal(entry._END_GRAV, 3));
  PrintAlcohol(frame, entry._ST_GRAV, entry._END_GRAV);
}

void PrintLogNotes(TReportFrame& frame) {
  kit::Select(dbQUAFLOG);
  std::vector<std::string> notes = ReadMemoLines(QUAFLOG._TXT_LOG);
  // Drops a single empty line: of "a", "", "" the first two are still printed and counted.
  if (!notes.empty() && notes.back().empty()) notes.pop_back();
  for (const std::string& line : notes) frame.CountedLine(line);
}
