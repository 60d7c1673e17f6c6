// Finding and moving the data files in the data directory: names found whatever
// their letter case, renames and links that never replace a file, setting a file
// aside under a name that says why.
#pragma once

#include <string>
#include <string_view>

// QUAFPath + the name under which the data file `bareName` (upper case, e.g.
// "QUAFRCP.DBF") exists there, whatever its letter case ("quafrcp.dbf" copied from
// a DOS disk); QUAFPath + `bareName` when there is none, so a new file gets the
// upper-case name.
std::string DataFilePath(std::string_view bareName);

// True when something (a file, a directory, a dangling link) has the name `path`.
bool NameTaken(const std::string& path);

// What a data file is, for the messages about its name: "a table", "a memo file",
// "an index", and the kit's error number for a name that holds something other than
// a file.
struct DataFileKind {
  const char* Name;
  int WrongKindError;
};

// Looks at the name `path` of a data file of `kind` before anything is opened or
// created. True when it can be used: `present` false when nothing at all is there
// (lstat finds nothing), true when it is a regular file (or a symbolic link to one)
// that can be read and written. Anything else fails under the kit's error rule, naming
// the file and what is there, and changes nothing: a directory (21, "... is a
// directory, not a table."), a symbolic link to nothing (2, "... is a symbolic link to
// nothing (target)."), a symbolic link loop (40), a device, pipe or socket (the kind's
// error), a file that cannot be read and written or a name that cannot be examined
// (the system's error).
bool ExamineDataFile(const std::string& path, const DataFileKind& kind, bool& present);

// Renames `from` to `to` unless `to` exists; never replaces a file. False with errno
// set (EEXIST when `to` exists); then nothing has changed.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Gives the file `from` the second name `to` (a hard link), so that it is kept under
// `to` whatever later happens to `from`; on a file system without hard links it is
// renamed to `to` instead. Never replaces a file. False with errno set.
bool KeepAs(const std::string& from, const std::string& to);

// Moves the file `path` out of the way of a new file of that name: renames it to
// `path` + ".ORPHANED" (or ".ORPHANED2", ".ORPHANED3", ... when that exists) and
// returns the new name. Fails under the kit's error rule with the system's error
// number, naming both files; then returns an empty text.
std::string RenameAside(const std::string& path);
