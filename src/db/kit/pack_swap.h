// How a pack puts its new table and memo files in place so that a process killed at
// any moment leaves a matching pair: both are written under temporary names beside
// the old ones, a commit marker is written, both are renamed over the old files and
// the marker is removed. Opening the table finishes a swap the marker announces.
//
// Files beside a table QUAFRCP.DBF while it is packed:
//   QUAFRCP.DBF.$$$   the packed table, complete (and flushed) before the marker exists
//   QUAFRCP.DBT.$$$   the packed memo file, likewise (only for a table with memo fields)
//   QUAFRCP.DBF.PAK   the commit marker, an empty file: from its creation on, the
//                     temporary files are the table; without it they are leftovers
#pragma once

#include <string>

namespace kit {

struct PackFileNames {
  std::string Table;      // the table file
  std::string Memo;       // its memo file, as named on disk (whether or not the table has memo fields)
  std::string TableTemp;  // the packed table before the swap
  std::string MemoTemp;   // the packed memo file before the swap
  std::string Marker;     // the commit marker
};

// The names of the files a pack of table `tablePath` uses.
PackFileNames PackFilesOf(const std::string& tablePath);

// Writes the commit marker and then renames the temporary files that exist over the
// table's files, removing the marker last; each step is flushed to the disk. Fails
// under the error rule with the system's error; from the marker on, the next open
// finishes what is left.
bool CommitPack(const PackFileNames& files);

// Finishes what an interrupted pack of `tablePath` left, to be called while the table
// is locked (so no pack is under way): with the commit marker, the temporary files
// still there are renamed over the table's files and the marker is removed, and
// `replaced` is set; without it, leftover temporary files are removed. Fails under the
// error rule with the system's error when a file cannot be renamed or removed.
bool FinishInterruptedPack(const std::string& tablePath, bool& replaced);

}  // namespace kit
