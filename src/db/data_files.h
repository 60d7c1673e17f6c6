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
