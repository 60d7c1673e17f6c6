// What the file and directory dialogs know about the file system: wildcard
// matching (case-insensitive), reading a directory into a sorted listing, and the
// path rules for names typed by the user (relative names, the default extension).
// Names and paths here are native: the bytes the file system uses (UTF-8 on this
// platform); the dialogs convert them to CP437 only to show them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The longest text the dialogs' name lines hold (a name, a path or a pattern).
inline constexpr int kNameLineLength = 255;

// One entry of a directory listing.
struct FileEntry {
  std::string Name;  // native; ".." for the parent entry
  bool IsDirectory = false;
  bool IsParent = false;
  bool HasInfo = false;  // whether Size and Modified could be read
  std::uintmax_t Size = 0;
  std::time_t Modified = 0;
};

struct DirectoryListing {
  std::vector<FileEntry> Entries;
  std::error_code Error;  // set when the directory itself could not be read
};

// `text` without the blanks around it (a name typed into a dialog).
std::string TrimmedName(const std::string& text);

// Whether `text` begins with `prefix`, letters compared regardless of case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Whether `text` holds a wildcard character ('*' or '?').
bool HasWildcard(std::string_view text);

// Whether `name` matches `pattern`: '*' stands for any run of characters, '?' for
// one, and letters match regardless of case (a "*.QRX" pattern matches recipes.qrx).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// Reads `directory`: first ".." (except at the root), then every subdirectory, then
// the files whose names match `wildcard`, each group sorted by name regardless of
// case. Names beginning with '.' are left out unless `wildcard` begins with '.'.
// An entry whose details cannot be read is still listed, without them; a directory
// that cannot be read gives no entries and its error.
DirectoryListing ReadDirectory(const std::string& directory, std::string_view wildcard);

// Whether the last component of `path` has an extension: a '.' after its first
// character.
bool HasExtension(std::string_view path);

// Whether `path` ends with `extension` (".QRX"), letters compared regardless of case.
bool ExtensionIs(std::string_view path, std::string_view extension);

// `path` with the extension of `wildcard` appended when `path` has none and the
// wildcard's extension is a plain one (".QRX" from "*.QRX"; nothing from "*.*").
std::string WithDefaultExtension(const std::string& path, std::string_view wildcard);

// The absolute, normalised path of `name` typed while `directory` (absolute) is the
// current one: an absolute name stands as it is, a relative one is taken from
// `directory`; "." and ".." steps are resolved, and no trailing separator remains
// except for the root.
std::string ResolvePath(const std::string& directory, const std::string& name);

// The directory above `path` (absolute, normalised); the root for the root.
std::string ParentDirectory(const std::string& path);

// The last component of `path` ("" for the root).
std::string BaseName(const std::string& path);
