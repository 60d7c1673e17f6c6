// The names of a table's files: the table file name given to Use and CreateDbf, its
// memo file, the alias by which SelectAlias finds its work area, and finding a file
// whatever the letter case of its name (tables copied from DOS disks are often lower case).
#pragma once

#include <string>
#include <string_view>

namespace kit {

// `name` with ".DBF" added when it has no extension.
std::string TableFileName(std::string_view name);

// The memo file of a table file: its extension replaced by ".DBT" (".dbt" when the
// table's extension is lower case).
std::string MemoFileName(std::string_view tableFileName);

// The file name without directory and extension, upper case ("/d/quafrcp.dbf" →
// "QUAFRCP").
std::string AliasOf(std::string_view fileName);

// The name under which the file `path` exists: `path` itself when something (a file,
// a directory, a symbolic link, whether or not it leads anywhere) has that name; else
// the entry of its directory whose name equals the last part of `path` when ASCII
// letter case is ignored (the first in byte order when several do); else `path`
// unchanged. Only the last part is matched loosely; the directory must be named
// exactly. Whatever is found there is the caller's to examine.
std::string ExistingFileName(std::string_view path);

}  // namespace kit
