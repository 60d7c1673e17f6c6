// The key makers of QUAF's seven indexes: each reads its table's record buffer and
// returns the record's key. The kit calls them whenever it needs a key (on appends,
// replacements, builds, opening an index and setting the order).
#pragma once

#include <string>

// Recipes by identifier: _ID_RCP right-aligned in 5 characters (RCPID.IND).
std::string RcpIDKey();
// Recipes by name: the first 25 characters of _NAM_RCP, blank-padded to 25, case
// kept (RCPNAM.IND).
std::string RcpNamKey();
// Log entries by identifier: _ID_LOG right-aligned in 5 (LOGID.IND).
std::string LogIDKey();
// Log entries by recipe and start date: _ID_RCP right-aligned in 5, then _DTE_ST as
// YYYYMMDD (13 characters; RCPLID.IND, opened descending).
std::string RcpLIDKey();
// Hop additions by log entry and boil time: _ID_LOG in 5, then _TME_BOIL in 2
// (7 characters; HOPLID.IND, opened descending).
std::string HOPLIDKey();
// Hop additions and the hop list by log entry and name: _ID_LOG in 5, then _NAM_HOP
// as held in the buffer, which the kit keeps at its full 15 characters for key makers
// (20 characters; HOPNAM.IND, opened descending).
std::string HOPNamKey();
// Tastings by log entry and number: _ID_LOG in 5, then _NUM_TASTE in 2 (TSTID.IND).
std::string TSTKey();
