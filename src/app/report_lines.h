// Lines that more than one report prints alike: the alcohol of two gravities, and a
// brewing log entry's dates, gravities and notes. The recipe report (its statistics
// and log entries) and the log report are written with them.
#pragma once

#include "app/report_frame.h"

struct QUAFLOG_Record;

// "   Alcohol content  : ", the alcohol the two gravities give (AlcPercent) with 1
// decimal, and "%"; nothing when either gravity is 0. The line adds 1 to the line
// count.
void PrintAlcohol(TReportFrame& frame, double starting, double finishing);

// How a report begins a log entry: "   Date Started     : " and
// "   Date Bottled     : " with the entry's dates as they are shown,
// "   Starting Gravity : " and "   Ending Gravity   : " with its gravities to 3
// decimals, then its alcohol line. Only the alcohol line is counted; the other four
// are the report's to count.
void PrintLogEntryHead(TReportFrame& frame, const QUAFLOG_Record& entry);

// The notes of the entry in the log record buffer, read from the log table's memo
// file (the log table's work area is selected): every line in order, the last one
// only when it is not empty, each a counted line, so a break is asked for when one
// fills the page.
void PrintLogNotes(TReportFrame& frame);
