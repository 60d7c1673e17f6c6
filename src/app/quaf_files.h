// Which files hold QUAF's data: the tables and whatever the kit and the converter
// keep beside them, the history and help files and the programs. Whatever writes to
// a name from outside (the printer setting, an export's file name) refuses these, so
// a mistyped name can never turn a report into damage to the recipe book.
#pragma once

#include <string>

// Whether `path` leads (by any name, symbolic or hard link: compared by device and
// inode) to the running program or to one of the data directory's (QUAFPath) files
// QUAF or QUAFCVT own: the tables, memo files and indexes, the kit's and the
// converter's files beside them, the history file, the help file and the programs.
// The printer's own file QUAFPRN.TXT is not among them. False for a name that leads
// to nothing.
bool HoldsQuafData(const std::string& path);

// Whether `path` and `other` lead to the same file (device and inode); false when
// either leads to nothing.
bool SameFile(const std::string& path, const std::string& other);
