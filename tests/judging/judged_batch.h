// The batch every judging test judges, shared by the headless tests and the data
// maker of the end-to-end check: recipe 1 "Pale Ale" (category "Ale") and its log
// entry 1, brewed 03/01/1996 and bottled 03/15/1996.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kEntry = 1;

// Appends the recipe and the log entry to the open tables.
void AddJudgedBatch();
