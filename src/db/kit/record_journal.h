// The journal that makes overwriting a table record all-or-nothing for a process killed
// at any moment. A write that crosses a page boundary of the file can be cut between
// the pages, leaving a record half old and half new; so the new record is first put in
// a journal beside the table, then written in place, and the journal entry is cleared.
// Opening the table writes a pending entry again (table_file.h).
//
// Journal file, the table's path followed by ".RPL" (all numbers little-endian):
//   offset  size  content
//   0       4     "QRPL" while an entry is pending; zero bytes once it is cleared
//   4       4     record number
//   8       4     record length n
//   12      4     FNV-1a checksum of bytes 4 to 11 and the record
//   16      n     the record as it is to be written
// An entry with another signature or a wrong checksum (its own write was cut short)
// is no entry: the record in the table was not touched yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

class RecordJournal {
 public:
  explicit RecordJournal(std::string tablePath);
  // Closes the journal and removes its file.
  ~RecordJournal();
  RecordJournal(const RecordJournal&) = delete;
  RecordJournal& operator=(const RecordJournal&) = delete;

  // Puts `record` (`length` bytes) in the journal as the new content of record
  // `recordNumber`, creating the file at the first entry. False with errno set.
  bool Begin(std::int32_t recordNumber, const char* record, std::size_t length);
  // Clears the entry once the record is written. False with errno set.
  bool End();

  // The pending entry of the journal of `tablePath` for records of `recordLength`
  // bytes: true with its record number and record when there is a sound one.
  static bool Pending(const std::string& tablePath, std::size_t recordLength, std::int32_t& recordNumber,
                      std::string& record);
  // Removes the journal file of `tablePath` if there is one. False with errno set.
  static bool Remove(const std::string& tablePath);

 private:
  std::string path_;
  int fd_ = -1;
  std::string entry_;  // reused between entries
};

}  // namespace kit
