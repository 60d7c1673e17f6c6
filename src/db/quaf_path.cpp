/*
 * Works out the directory of the running program by trying ever weaker sources: the executable's
 * own link, the name the program was started with, and at last the current directory. An empty
 * path means "not found" between the helpers and sends ProgramDirectory on to the next source.
 */
#include "db/quaf_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string QUAFPath;

namespace {

namespace fs = std::filesystem;

std::string WithSeparator(const fs::path& directory) {
  std::string text = directory.string();
  // The root directory already ends in a slash and must not get a second one.
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// The canonical directory of an existing file, or an empty path when it cannot be
// resolved.
fs::path CanonicalParent(const fs::path& file) {
  std::error_code error;
  fs::path canonical = fs::canonical(file, error);
  return error ? fs::path() : canonical.parent_path();
}

bool IsExecutableFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

fs::path SearchPath(std::string_view name, std::string_view pathVariable) {
  std::size_t start = 0;
  // The comparison includes the end so that a trailing empty entry counts: for "/bin:" (size 5)
  // the second pass starts at 5, finds an empty entry and tries the current directory.
  while (start <= pathVariable.size()) {
    std::size_t colon = pathVariable.find(':', start);
    if (colon == std::string_view::npos) colon = pathVariable.size();
    fs::path directory(pathVariable.substr(start, colon - start));
    fs::path candidate = (directory.empty() ? fs::path(".") : directory) / name;
    if (IsExecutableFile(candidate)) return CanonicalParent(candidate);
    start = colon + 1;
  }
  return {};
}

}  // namespace

std::string ProgramDirectory(std::string_view selfExe, std::string_view argv0,
                             std::string_view pathVariable) {
  fs::path directory;
  // An executable path that no longer resolves leaves the directory empty, so argv0 is still
  // tried.
  if (!selfExe.empty()) directory = CanonicalParent(fs::path(selfExe));
  if (directory.empty() && !argv0.empty()) {
    directory = argv0.find('/') != std::string_view::npos ? CanonicalParent(fs::path(argv0))
                                                          : SearchPath(argv0, pathVariable);
  }
  if (directory.empty()) {
    std::error_code error;
    directory = fs::current_path(error);
  }
  return WithSeparator(directory);
}

std::string GetQUAFPath() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  const char* pathVariable = std::getenv("PATH");
  return ProgramDirectory(error ? std::string() : self.string(), program_invocation_name,
                          pathVariable ? pathVariable : "");
}
