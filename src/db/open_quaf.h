// Opening and closing QUAF's database: the four tables in work areas 1 to 4, each
// created when missing, with its indexes opened (rebuilt when unusable) and at least
// its placeholder record.
#pragma once

// The database layer's start: QUAFPath becomes the program's own directory
// (GetQUAFPath) and dates switch to four-digit years. Once, before anything else
// uses the tables.
void InitQUAFDatabase();

// Opens the recipe, log, hop and tasting tables in work areas 1 to 4 of QUAFPath.
// A missing table file is created (a memo file left behind under its memo file's
// name is first renamed aside, RenameAside); data files are found whatever the
// letter case of their names. Each index is opened by the index rule: when it cannot
// be opened (missing, damaged, another key length, a record count other than the
// table's, left marked as being changed) it is rebuilt from the table and opened
// again, and when that fails too the failure ends the program with the fatal error
// report naming the index. Deleted records are hidden from then on, an empty table
// gets its placeholder, and each table is positioned on its first valid record.
// Leaves work area 4 current, order 1 controlling in every area, four-digit years on.
// Failures follow the kit's error rule; a table in use by another program is error
// 227 before anything is changed.
void OpenQUAF();

// Closes every work area (CloseDatabases).
void CloseQUAF();
