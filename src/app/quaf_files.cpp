#include "app/quaf_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

#include "db/kit/strings.h"
#include "db/quaf_path.h"

namespace {

// The names in the data directory that belong to QUAF or QUAFCVT, in upper case:
// whatever begins with a table's name and a point (the table, its memo file, the
// kit's journal, pack and creation files, the converter's mark and new table, a set
// aside memo file), with an index's name and ".IND" (the index, one being built),
// and these files exactly.
constexpr std::string_view kTableNames[] = {"QUAFRCP.", "QUAFLOG.", "QUAFHOP.", "QUAFTST.", "OLDLOG.", "QN."};
constexpr std::string_view kIndexNames[] = {"RCPID.IND",  "RCPNAM.IND", "LOGID.IND", "RCPLID.IND",
                                            "HOPLID.IND", "HOPNAM.IND", "TSTID.IND"};
constexpr std::string_view kProgramFiles[] = {"QUAF", "QUAFCVT", "QUAFHELP.HLP", "QUAFHST.DAT",
                                              "QUAFHST.DAT.$$$"};

bool OwnedName(std::string_view name) {
  const std::string upper = kit::Upper(name);
  for (std::string_view prefix : kTableNames) {
    if (upper.starts_with(prefix)) return true;
  }
  for (std::string_view prefix : kIndexNames) {
    if (upper.starts_with(prefix)) return true;
  }
  for (std::string_view file : kProgramFiles) {
    if (upper == file) return true;
  }
  return false;
}

bool SameFile(const struct stat& a, const std::string& path) {
  struct stat b;
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool SameFile(const std::string& path, const std::string& other) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && SameFile(status, other);
}

bool HoldsQuafData(const std::string& path) {
  struct stat wanted;
  if (::stat(path.c_str(), &wanted) != 0) return false;
  if (SameFile(wanted, "/proc/self/exe")) return true;
  DIR* directory = ::opendir(QUAFPath.empty() ? "." : QUAFPath.c_str());
  if (directory == nullptr) return false;
  bool owned = false;
  while (const dirent* entry = ::readdir(directory)) {
    if (OwnedName(entry->d_name) && SameFile(wanted, QUAFPath + entry->d_name)) {
      owned = true;
      break;
    }
  }
  ::closedir(directory);
  return owned;
}
