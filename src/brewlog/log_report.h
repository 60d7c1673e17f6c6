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
// notes, on further pages when they overflow one; then a form feed. The heading
// and these lines count 11 (one more each for alcohol and IBUs). Nothing when the
// table has no such entry. The tables' positions, orders and buffers are as they
// were afterwards.
std::optional<TReportFrame> LogReport(std::int32_t logId);
