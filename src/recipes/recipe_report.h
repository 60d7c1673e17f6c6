// The recipe report: a recipe's statistics, its text and its brew log entries under
// the page heading of "QUAF Recipe Report", and the print dialog that chooses the
// sections. TRecipeWindow::Print runs it; the report frame pages it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "app/report_frame.h"
#include "framework/dialog.h"

// The sections of the recipe report, as bits of the print dialog's check boxes.
inline constexpr std::uint16_t optPrintText = 1;
inline constexpr std::uint16_t optPrintStats = 2;
inline constexpr std::uint16_t optPrintLog = 4;

// The sections chosen in the print dialog the last time it was accepted.
extern std::uint16_t dbRcpPrint;

// "Print Recipe", 27 x 8 at column 25, row 7 of the desktop: the check boxes
// "Print Recipe Text", "Print Recipe Stats" and "Print Log Entries" (text and stats
// marked, every time it is made), OK (default) and Cancel. Its data is the check
// boxes' 16-bit value; they have the focus. The caller sets the help context, runs
// and disposes of it.
std::unique_ptr<TDialog> RcpPrintDialog();

// The report of saved recipe `recipeId` as found in the recipe table, with the
// sections `options` asks for, always in this order: the statistics, the text (the
// window's `text`), the log entries (newest first); then a form feed. Nothing when
// the table has no such recipe. The tables' positions, orders and buffers are as
// they were afterwards.
std::optional<TReportFrame> RecipeReport(std::int32_t recipeId, std::uint16_t options, std::string_view text);

// The report of a window that holds no saved recipe: the heading with no name, then
// `text`; no form feed.
TReportFrame UnsavedRecipeReport(std::string_view text);

// The statistics of the recipe in the record buffer QUAFRCP: category, method,
// gravities, alcohol (when both gravities are set), batch size and ageing time, one
// line each, and an empty line; they add 7 lines (8 with alcohol) to the count and
// never break a page.
void PrintRcpStats(TReportFrame& frame);

// The log entries of recipe `recipeId`, newest first, under a banner: each with
// its dates, gravities, alcohol and IBUs when there are, and its notes, closed by a
// line of 79 "=". Nothing at all for a recipe without entries. The banner and each
// entry begin on a new page when 8 more lines would overflow this one. The log
// table's position, order and buffer are as they were afterwards.
void PrintRcpLog(TReportFrame& frame, std::int32_t recipeId);
