// New identifiers for recipes and log entries and new tasting numbers: one more than
// the highest in use among the records not marked deleted.
#pragma once

#include <cstdint>

// The largest values the identifier and tasting number fields hold (N(5) and N(2)).
inline constexpr std::int32_t kMaxRecordID = 99999;
inline constexpr std::int32_t kMaxTasteNum = 99;

// The identifier for a new recipe: one more than the highest _ID_RCP (1 when only
// the placeholder is left); 0 when that would exceed kMaxRecordID, meaning the table
// is full and nothing may be written. Leaves work area 1 current, order 1, on the
// recipe with the highest identifier.
std::int32_t NextRcpID();

// The identifier for a new log entry, as NextRcpID on work area 2 with _ID_LOG.
// Leaves work area 2 current, order 1, on the entry with the highest identifier.
std::int32_t NextLogID();

// The number for a new tasting of log entry `logid`: one more than the highest
// _NUM_TASTE among its tastings, 1 when it has none; 0 when that would exceed
// kMaxTasteNum. Leaves work area 4 current, order 1, on the first tasting after
// those of the entry (or past the end).
std::int32_t NextTasteNum(std::int32_t logid);
