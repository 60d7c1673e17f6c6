/*
 * Reads directories into sorted listings and works out paths from typed names. ReadDirectory
 * gathers entries, fills each through ReadInfo, filters the files with MatchesWildcard and sorts
 * with NameBefore. Name comparisons that ignore case share Folded. The path functions work on text
 * alone and never ask the file system whether a path exists; ParentDirectory is ResolvePath with
 * "..".
 */
#include "framework/file_listing.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Folds the ASCII letters alone and ignores the locale, so the bytes of a multi-byte UTF-8
// character compare exactly.
char Folded(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Orders names regardless of case; names that differ only in case by their bytes.
bool NameBefore(const std::string& a, const std::string& b) {
  auto folded = [](char x, char y) { return Folded(x) < Folded(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
  // Equal when folded: "README" goes before "readme" because 'R' is the smaller byte. Without this
  // tie-break their order after std::sort would be unspecified.
  return a < b;
}

std::time_t ToTimeT(fs::file_time_type time) {
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
}

// The directory entry's details; false when they cannot be read (a dangling link).
bool ReadInfo(const fs::directory_entry& entry, FileEntry& file) {
  std::error_code error;
  fs::file_status status = entry.status(error);
  if (error) return false;
  // Set before the later reads can fail, so a directory whose time is unreadable still lands in
  // the directory group. status() follows links, so a link to a directory counts as one.
  file.IsDirectory = fs::is_directory(status);
  if (!file.IsDirectory) {
    file.Size = entry.file_size(error);
    if (error) return false;
  }
  fs::file_time_type modified = entry.last_write_time(error);
  if (error) return false;
  file.Modified = ToTimeT(modified);
  return true;
}

}  // namespace

std::string TrimmedName(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // A non-blank exists here, so the second search cannot fail: " a b " gives first 1, last 3 and a
  // length of 3.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, since std::equal reads prefix.size() characters of `text`. An
  // empty prefix matches any text.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return Folded(a) == Folded(b); });
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Iterative matching with one backtrack point: the last '*' seen.
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; resumeAt remembers where in the name its run ends so
      // far.
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      // Mismatch after a star: let it take one more character and retry. For "aab" against "*ab",
      // 'b' fails at the second 'a', so matching resumes at n = 1 and succeeds.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

DirectoryListing ReadDirectory(const std::string& directory, std::string_view wildcard) {
  DirectoryListing listing;
  fs::directory_iterator it(directory, listing.Error);
  if (listing.Error) return listing;
  const bool showHidden = !wildcard.empty() && wildcard[0] == '.';
  std::vector<FileEntry> directories, files;
  // A failing increment turns the iterator into the end iterator, so the loop stops and the error
  // is seen only by the test after it, which drops the partial listing.
  for (; it != fs::directory_iterator(); it.increment(listing.Error)) {
    FileEntry file;
    file.Name = it->path().filename().string();
    if (file.Name.starts_with('.') && !showHidden) continue;
    file.HasInfo = ReadInfo(*it, file);
    if (file.IsDirectory) {
      directories.push_back(std::move(file));
    } else if (MatchesWildcard(file.Name, wildcard)) {
      files.push_back(std::move(file));
    }
  }
  if (listing.Error) return {{}, listing.Error};
  auto byName = [](const FileEntry& a, const FileEntry& b) { return NameBefore(a.Name, b.Name); };
  std::sort(directories.begin(), directories.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (fs::path(directory) != fs::path(directory).root_path()) {
    FileEntry parent{"..", true, true};
    // A separate error, so unreadable details of the parent do not mark the whole listing as
    // failed.
    std::error_code error;
    parent.HasInfo = ReadInfo(fs::directory_entry(ParentDirectory(directory), error), parent) && !error;
    listing.Entries.push_back(std::move(parent));
  }
  listing.Entries.insert(listing.Entries.end(), directories.begin(), directories.end());
  listing.Entries.insert(listing.Entries.end(), files.begin(), files.end());
  return listing;
}

bool HasExtension(std::string_view path) {
  std::string_view base = path.substr(path.find_last_of('/') + 1);
  std::size_t dot = base.find_last_of('.');
  // A leading dot does not count: ".profile" has no extension, while "a." has one.
  return dot != std::string_view::npos && dot > 0;
}

bool ExtensionIs(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  std::string_view tail = path.substr(path.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(),
                    [](char a, char b) { return Folded(a) == Folded(b); });
}

std::string WithDefaultExtension(const std::string& path, std::string_view wildcard) {
  std::string_view pattern = wildcard.substr(wildcard.find_last_of('/') + 1);
  std::size_t dot = pattern.find_last_of('.');
  if (dot == std::string_view::npos || HasExtension(path) || BaseName(path).empty()) return path;
  std::string_view extension = pattern.substr(dot);
  // A lone "." or an extension with wildcards adds nothing: "soup" becomes "soup.QRX" with "*.QRX"
  // but stays "soup" with "*.*".
  if (extension.size() < 2 || HasWildcard(extension)) return path;
  return path + std::string(extension);
}

std::string ResolvePath(const std::string& directory, const std::string& name) {
  fs::path path = fs::path(name).is_absolute() ? fs::path(name) : fs::path(directory) / name;
  // Purely lexical: "/a/b" with "../c" gives "/a/c" even if b is a link. Normalising "/a/b/.."
  // leaves "/a/", hence the stripping below, which spares a lone "/".
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string ParentDirectory(const std::string& path) {
  return ResolvePath(path, "..");
}

std::string BaseName(const std::string& path) {
  // Without a '/', npos + 1 wraps to 0 and the whole text is returned.
  return path.substr(path.find_last_of('/') + 1);
}
