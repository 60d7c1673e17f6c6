// The kit's file-system question: whether a file is there. Used before opening a
// table, to create it first when it is missing.
#pragma once

#include <string>

namespace kit {

// True when `path` names an existing regular file (a symbolic link is followed);
// false for a directory, a missing path or one that cannot be examined.
bool FileExists(const std::string& path);

}  // namespace kit
