// The history lists of input lines: per history number, the texts confirmed in
// the lines that carry that number, kept for the run (most recent first) and
// offered again by the history button (history.h).
#pragma once

#include <cstdint>
#include <string_view>

// The most texts one history number keeps; the oldest goes when a new one comes.
inline constexpr int kHistoryLimit = 20;

// Records `text` as the most recent entry of list `id`. An equal entry already in
// the list moves to the front instead; an empty text is not recorded.
void HistoryAdd(std::uint8_t id, std::string_view text);
// The number of entries of list `id`.
int HistoryCount(std::uint8_t id);
// Entry `index` of list `id`, 0 the most recent; empty outside the list.
std::string_view HistoryStr(std::uint8_t id, int index);
// Empties every list.
void ClearHistory();
