// Opening and closing QUAF's database: the four tables in work areas 1 to 4, each
// created when missing, with its indexes opened (rebuilt when unusable) and at least
// its placeholder record.
#pragma once

// The database layer's start: QUAFPath becomes the program's own directory
// (GetQUAFPath) and dates switch to four-digit years. Once, before anything else
// uses the tables.
void InitQUAFDatabase();

// Opens the recipe, log, hop and tasting tables in work areas 1 to 4 of QUAFPath.
// First every data file name is examined (ExamineDataFile): a table or index counts
// as missing only when nothing at all has its name, and anything else that makes a
// data file unusable (a directory, a symbolic link to nothing or a loop, a name that
// cannot be examined) is a failure naming the file, with nothing in the data
// directory changed. A missing table file is created under a temporary name with its
// memo file, and both are put in place once complete (a memo file left behind under
// the new memo file's name is first set aside with RenameAside, or removed when it
// never held a text); data files are found whatever the letter case of their names. Each index is opened by
// the index rule: when it cannot be opened (missing, damaged, another key length, a record count other than
// the table's, left marked as being changed) it is rebuilt from the table and opened again, and when that
// fails too the failure ends the program with the fatal error report naming the index. Deleted records are
// hidden from then on, an empty table gets its placeholder, and each table is positioned on its first valid
// record. Leaves work area 4 current, order 1 controlling in every area, four-digit years on. Failures follow
// the kit's error rule; a table in use by another program is error 227 before anything is changed.
void OpenQUAF();

// Closes every work area (CloseDatabases).
void CloseQUAF();
