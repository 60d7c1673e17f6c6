// The hop list: the hop varieties with their usual alpha-acid rating (AAU), kept in
// the hop table as records whose log identifier is 0 (the placeholder among them has
// an empty name and is never one of them). Looked up by the whole name, added to,
// re-rated, renamed and deleted here, for the hop worksheet, hop maintenance and the
// recipe import alike.
#pragma once

#include <string>
#include <string_view>

// The HOPNAM key of hop list entry `name`: identifier 0 in 5 characters, then the
// name blank-padded to its field's 15 characters (cut to them when longer), so a
// name that only begins a longer one never finds that one.
std::string HopListKey(std::string_view name);

// Finds the hop list entry whose stored name equals `name` without its trailing
// blanks (hop table, order 2): true with the hop table on it and the entry in the
// buffer; false (past the end) when there is none, and at once, without a search,
// for an empty name. Leaves the hop table selected in order 2.
bool FindHopListEntry(std::string_view name);

// Appends the hop list entry `name` (as given, blank-padded) rated `aau`, with no
// quantity and no boil time; the hop table is left on it.
void AddHopListEntry(std::string_view name, double aau);

// Gives the hop list entry `name` the rating `aau`; false when there is none.
bool RateHopListEntry(std::string_view name, double aau);

// Gives the hop list entry `name` the name `newName` (as given) and the rating `aau`;
// false when there is none. The hop table is left on it.
bool RenameHopListEntry(std::string_view name, std::string_view newName, double aau);

// Marks the hop list entry `name` deleted; false when there is none.
bool DeleteHopListEntry(std::string_view name);

// What the hop list learns from a hop addition of `name` rated `aau`: nothing for an
// empty name; a name it does not know joins it with that rating (the answer is then
// true); a known one takes the rating when it is above 0 (an addition without a
// rating never changes the list's).
bool TeachHopList(std::string_view name, double aau);
