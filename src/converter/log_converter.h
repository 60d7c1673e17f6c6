// QUAFCVT's work: bringing the brew log table of the data directory from the old
// layout (record length 51, hop bitterness in hundreds) to the current one, keeping
// the old table as OLDLOG.DBF and OLDLOG.DBT.
#pragma once

#include <cstdio>

// The record length of a log table of the old layout; the current one has 52.
inline constexpr int kOldLogRecordLength = 51;

// Converts QUAFPath's QUAFLOG.DBF (found whatever the letter case of its name) and
// writes its console lines to `out`, each ending in a line feed; returns the exit
// code 0 of its own outcomes:
// - no log table, or one that is not a dBase table: the file's full name followed by
//   " not found. Run QUAF to create new files!";
// - a record length other than 51: "QUAFLOG has already been converted!";
// - otherwise "Converting old QUAFLOG file...": every record, deleted ones included,
//   is copied in file order into QN.DBF with its memo text, hop bitterness times 100;
//   the files are put in place (log_conversion.h) and "Old QUAFLOG.DBF renamed to
//   OLDLOG.DBF" and "Old QUAFLOG.DBT renamed to OLDLOG.DBT" follow.
// It first finishes a conversion that a killed run left. It switches fatal halting
// on, so every other outcome throws kit::FatalError, leaving the old table as it was
// (the swap, once begun, is finished by the next start): a table in use by another program (227); an
// OLDLOG.DBF or OLDLOG.DBT already there (17, naming it); fields that do not map
// onto the log record (216); a converted value too wide for its new field (228,
// naming the record and the field); the failure of a file operation.
int ConvertLogTable(std::FILE* out);
