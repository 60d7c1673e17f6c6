// The names of a table's files: the table file name given to Use and CreateDbf, its
// memo file, and the alias by which SelectAlias finds its work area.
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

}  // namespace kit
