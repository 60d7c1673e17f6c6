/*
 * Finds, examines and moves data files without overwriting one. Examination only looks at a name
 * and reports through the kit's error rule, whereas the rename and link functions leave their
 * reason in errno for the caller. RenameAside builds on that, trying further names while the
 * answer is EEXIST.
 */
#include "db/data_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "db/kit/errors.h"
#include "db/kit/file_names.h"
#include "db/quaf_path.h"

namespace {

// Errors of link() that mean the file system has no hard links.
bool NoHardLinks(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Where the symbolic link `path` points, as it is written in the link.
std::string LinkTarget(const std::string& path) {
  // The error code form does not throw for an unreadable link; the text is then empty.
  std::error_code error;
  return std::filesystem::read_symlink(path, error).string();
}

}  // namespace

std::string DataFilePath(std::string_view bareName) {
  return kit::ExistingFileName(QUAFPath + std::string(bareName));
}

bool NameTaken(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool ExamineDataFile(const std::string& path, const DataFileKind& kind, bool& present) {
  present = false;
  struct stat status {};
  // lstat looks at the name itself and stat below at what it leads to, so ENOENT here means a free
  // name and ENOENT there a dangling link.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    kit::FailErrno("Unable to examine " + path);
    return false;
  }
  if (::stat(path.c_str(), &status) != 0) {
    // Kept because reading the link target may change errno.
    int error = errno;
    std::string target = LinkTarget(path);
    if (error == ENOENT) {
      kit::Fail(ENOENT, path + " is a symbolic link to nothing (" + target + ").");
    } else if (error == ELOOP) {
      kit::Fail(ELOOP, path + " is a symbolic link that leads round in a loop (" + target + ").");
    } else {
      errno = error;
      kit::FailErrno("Unable to examine " + path);
    }
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    kit::Fail(EISDIR, path + " is a directory, not " + kind.Name + ".");
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    kit::Fail(kind.WrongKindError, path + " is not a file, so it cannot be " + kind.Name + ".");
    return false;
  }
  if (::access(path.c_str(), R_OK | W_OK) != 0) {
    kit::FailErrno("Unable to read and write " + path);
    return false;
  }
  present = true;
  return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  // The kernel checks and renames in one step, so no file can appear at the new name in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without RENAME_NOREPLACE: a hard link fails when `to` exists...
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    // Removing the second name may overwrite errno, and the caller needs the first failure.
    int savedErrno = errno;
    ::unlink(to.c_str());
    errno = savedErrno;
    return false;
  }
  if (!NoHardLinks(errno)) return false;
  // ...and without hard links (FAT) only a look before the rename is left.
  if (NameTaken(to)) {
    // Gives the same answer as the other two ways, which RenameAside relies on to try its next
    // name.
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool KeepAs(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return true;
  return NoHardLinks(errno) && RenameNoReplace(from, to);
}

std::string RenameAside(const std::string& path) {
  for (int attempt = 1;; ++attempt) {
    std::string aside = path + ".ORPHANED" + (attempt == 1 ? "" : std::to_string(attempt));
    if (RenameNoReplace(path, aside)) return aside;
    // Only a taken name is worth another number: after X.ORPHANED comes X.ORPHANED2. Retrying on
    // other errors could loop without end.
    if (errno != EEXIST) {
      kit::FailErrno("Unable to set " + path + " aside as " + aside);
      return {};
    }
  }
}
