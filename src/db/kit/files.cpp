/*
 * Asks through the error_code form, so a failed lookup throws nothing.
 */
#include "db/kit/files.h"

#include <filesystem>
#include <system_error>

namespace kit {

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace kit
