// The log report: one brewing log entry as stored (its dates, gravities, alcohol,
// bitterness and notes) under the page heading of "QUAF Log Report". The log
// window's Print asks its questions and sends it to the printer channel.
#pragma once

#include <cstdint>
#include <optional>

#include "app/report_frame.h"

// The report of log entry `logId` as found in the log table: the heading with its
// recipe's name (none when the recipe is not in the recipe table); the dates and
// gravities; the alcohol when both gravities are set; "   Hop IBUs         : "
// with the bitterness 3 wide with 1 decimal when it is above 0; an empty line; the
// notes; then a form feed. The line count stands at 11 when the notes begin (one
// more each for the alcohol and IBU lines), and the note line after one that takes
// it past MaxPerPage starts a new page. Nothing when the table has no such entry.
// The tables' positions, orders and buffers are as they were afterwards.
std::optional<TReportFrame> LogReport(std::int32_t logId);
