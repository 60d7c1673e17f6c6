// Deleting a recipe or a log entry together with everything that belongs to it: its
// log entries, their hop additions and their tastings. Deletion only marks records;
// packing the tables removes them. Each procedure returns 0 when the record(s) to
// delete were found and -1 when none was; identifier 0 (the placeholders and the
// hop list) is refused with -1 without touching anything.
#pragma once

#include <cstdint>

// Marks every tasting of log entry `LID`. Leaves work area 4 current, order 1, after
// the deleted tastings (or past the end).
std::int16_t DeleteAllTaste(std::int32_t LID);

// Marks every hop addition of log entry `LID`. Leaves work area 3 current, order 1,
// after the deleted hop additions (or past the end).
std::int16_t DeleteAllHops(std::int32_t LID);

// Marks the tastings, then the hop additions, then the log entry `LID` itself; the
// result tells whether the entry was found (its tastings and hops go either way).
// Leaves work area 2 current, order 1, on the deleted entry (or past the end).
std::int16_t DeleteLog(std::int32_t LID);

// Marks every log entry of recipe `RID`, newest start date first, each followed by
// its tastings and its hop additions. Leaves work area 2 current, order 2, after the
// recipe's entries; work areas 3 and 4 in order 1.
std::int16_t DeleteAllLog(std::int32_t RID);

// Marks recipe `RID`, then its log entries as DeleteAllLog; when the recipe is not
// found nothing else is touched. Leaves work area 2 current when the recipe was
// found, with work area 1 on the deleted recipe in order 1.
std::int16_t DeleteRcp(std::int32_t RID);
