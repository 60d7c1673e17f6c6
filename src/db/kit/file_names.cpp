/*
 * Derives a table's file names from a path by text work alone, and looks up a name on disk
 * whatever its letter case. Splitting goes through BaseStart and ExtensionStart, so each function
 * agrees on where the extension begins. Only ExistingFileName touches the file system.
 */
#include "db/kit/file_names.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "db/kit/strings.h"

namespace kit {

namespace {

std::size_t BaseStart(std::string_view name) {
  std::size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// True when anything at all (a file, a directory, a link leading nowhere) has the name.
bool Named(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Where the extension's dot is, or npos when the file name has none.
std::size_t ExtensionStart(std::string_view name) {
  // A dot in a directory name does not count: in "/data.old/table" the last dot is at 5 but the
  // file name starts at 10, so the result is npos.
  std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot < BaseStart(name) ? std::string_view::npos : dot;
}

}  // namespace

std::string TableFileName(std::string_view name) {
  std::string fileName(name);
  if (ExtensionStart(name) == std::string_view::npos) fileName += ".DBF";
  return fileName;
}

std::string MemoFileName(std::string_view tableFileName) {
  std::size_t dot = ExtensionStart(tableFileName);
  // The first letter after the dot decides alone, so "x.dBF" gives "x.dbt". Without an extension
  // the whole name is kept and ".DBT" added.
  bool lowerCase = dot != std::string_view::npos && dot + 1 < tableFileName.size() &&
                   std::islower(static_cast<unsigned char>(tableFileName[dot + 1]));
  return std::string(tableFileName.substr(0, dot)) + (lowerCase ? ".dbt" : ".DBT");
}

std::string AliasOf(std::string_view fileName) {
  std::size_t base = BaseStart(fileName);
  std::size_t dot = ExtensionStart(fileName);
  return Upper(fileName.substr(base, dot == std::string_view::npos ? std::string_view::npos : dot - base));
}

std::string ExistingFileName(std::string_view path) {
  std::string exact(path);
  if (Named(exact)) return exact;
  std::size_t base = BaseStart(path);
  std::string wanted = Upper(path.substr(base));
  std::string directory(path.substr(0, base));
  std::error_code error;
  std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, error);
  std::string best;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    // Directory entries come in no fixed order, so the smallest matching name is kept to make the
    // answer repeatable: "TABLE.dbf" wins over "Table.dbf".
    if (Upper(name) != wanted || (!best.empty() && name >= best)) continue;
    best = name;
  }
  return best.empty() ? exact : directory + best;
}

}  // namespace kit
