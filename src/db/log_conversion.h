// How a conversion of the log table to the current layout puts its files in place,
// so that a process killed at any moment leaves the old or the new log table whole,
// and how the next start of either program finishes what a killed one left. It
// follows the kit's pack scheme: the new files are complete before a commit marker
// exists, and from the marker on the swap is carried through to the end.
//
// Files in the data directory (names matched whatever their letter case):
//   QN.DBF, QN.DBT     the converted table, complete and flushed before the marker
//   QUAFLOG.DBF.CVT    the commit marker, an empty file, locked while a program puts
//                      the files in place: from its creation on, QN is the log table
//   OLDLOG.DBF/.DBT    the old table, kept
// The swap, each step skipped when already done: the old QUAFLOG.DBF and .DBT get
// the second names OLDLOG.DBF and .DBT (hard links, or renames where the file
// system has none; never replacing a file), QN.DBF and QN.DBT are renamed over the
// QUAFLOG names, HOPLID.IND is removed, then the marker.
#pragma once

// The commit of a conversion whose QN.DBF and QN.DBT are complete and closed and
// whose OLDLOG files do not exist: locks the old table and QN.DBF (error 227 when
// another program has either open; then nothing has changed), flushes QN, writes and
// locks the marker, swaps, and removes the marker. Fails under the kit's error rule
// with the system's error; from the marker on, the next start finishes the swap.
bool CommitLogConversion();

// Finishes the swap of an interrupted conversion when the marker is there, and does
// nothing otherwise. Error 227 when the marker is locked (a conversion is putting its
// files in place right now); the system's error when a step fails. To be called by
// both programs before they open the log table.
bool FinishInterruptedLogConversion();
