// TExportFile: the file an export writes. The bytes go to a new file beside the
// chosen name, which replaces the file of that name only once it is complete, so a
// failed export (a full disk, a missing permission) leaves an earlier file as it was.
// Also the check that keeps an export off the files QUAF and QUAFCVT own.
#pragma once

#include <string>
#include <string_view>

class TExportFile {
 public:
  TExportFile() = default;
  // Removes the new file when Commit was not reached.
  ~TExportFile();
  TExportFile(const TExportFile&) = delete;
  TExportFile& operator=(const TExportFile&) = delete;

  // Starts the new file beside `path` (through a symbolic link, beside the file it
  // names, which is what Commit replaces). False when it cannot be made.
  bool Open(const std::string& path);
  // Adds `bytes` (buffered). False once a write has failed.
  bool Write(std::string_view bytes);
  // Writes what is buffered, flushes the file to the disk, gives it the permissions
  // of the file it replaces (a new file those of the umask) and renames it over
  // that file. False when any step failed; the new file is then removed.
  bool Commit();

  // What the failure was, as the system says it ("No space left on device").
  std::string Reason() const;

 private:
  bool Flush();
  bool Fail();

  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  std::string buffer_;
  int error_ = 0;
};

// Whether `path` leads (by any name, link or hard link: compared by device and
// inode) to a file QUAF or QUAFCVT own: the tables, memo files and indexes of the
// data directory and the kit's and the converter's files beside them, the history
// file, the printer file, the programs and the help file. False for a name that
// leads to nothing.
bool QuafOwnsFile(const std::string& path);
