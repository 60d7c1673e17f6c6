// TableFile: one open dBase table file (.DBF) and its records as raw bytes. It checks
// the header before trusting it, reads records through a bounded cache of blocks of
// consecutive records, keeps the header's record count current at every append (or at
// every batch of appends held in memory), and overwrites records through a journal
// (record_journal.h). The byte format is in dbf_header.h;
// turning record bytes into buffer values is field_codec.h.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/kit/block_cache.h"
#include "db/kit/dbf_header.h"
#include "db/kit/record_journal.h"

namespace kit {

class TableFile {
 public:
  TableFile() = default;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  // Closes the file like Close, but without reporting errors.
  ~TableFile();

  // Opens `path` for reading and writing and takes an exclusive lock on it. Fails
  // (under the error rule, leaving the table closed) with the system's error number
  // when the file cannot be opened; 227 when it is open already (in another work area
  // or program, which holds the lock); 210 with path + " is not a dBASE database." for
  // a file shorter than a header or with another version byte; 210 naming the file
  // when its header lengths disagree with its fields or the file is shorter than its
  // records. A record overwrite that a killed process left pending in the journal is
  // written again, and the records of a batch of appends that one left beyond the
  // count are cut off (a failure to do either is the system's error).
  bool Open(const std::string& path);

  // Writes the held records (see HoldAppends), then the header's date and record count
  // if a record was changed since they were last written, and closes the file. Reports
  // a failed write; closed either way (held records that cannot be written are lost).
  bool Close();

  // Writes the held records, then the header's date and record count if a record was
  // changed since they were last written; the file stays open. Reports a failed write.
  bool WriteHeader();

  // Holding: while `bytes` is above 0, appended records are counted and kept in memory,
  // up to about `bytes`, and written together (in one write, then the header) when the
  // next one would go beyond that, by WriteHeld, and before anything else reads or
  // writes the file. `writeFirst` is called before each such write, to write what the
  // records refer to (their memo texts); false from it stops the write. It stays in use
  // after holding ends, for records that could not be written then. An append that
  // finds the held records cannot be written fails with their error and leaves them
  // held. HoldAppends(0, ...) writes what is held and ends holding. False after failing.
  bool HoldAppends(std::size_t bytes, std::function<bool()> writeFirst);
  // Writes the held records as Append would write them one by one: `writeFirst`, the
  // records with the end-of-file byte after them, the header; two or more go between
  // the setting and the clearing of the header's mark of appends under way. On failure
  // (reported as Append reports it) they stay held. True when nothing is held.
  bool WriteHeld();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  unsigned char Version() const { return header_.Version; }
  std::int32_t RecordCount() const { return static_cast<std::int32_t>(header_.RecordCount); }
  int RecordLength() const { return header_.RecordLength; }
  const std::vector<TableField>& Fields() const { return header_.Fields; }
  bool HasMemoFields() const;

  // Copies record `recordNumber` (1 to RecordCount) into `record` (RecordLength
  // bytes). A record that cannot be read whole is error 210 naming the file.
  bool Read(std::int32_t recordNumber, char* record);

  // Copies the header as it is in the file (its header length of bytes, descriptors and
  // terminator included) into `image`. A read error is the system's error.
  bool ReadHeaderImage(std::string& image);

  // Writes `record` over record `recordNumber` (1 to RecordCount), through the
  // journal, so that a process killed meanwhile leaves the old or the new record.
  bool Write(std::int32_t recordNumber, const char* record);

  // Writes only the deletion flag byte of record `recordNumber`.
  bool WriteDeletionFlag(std::int32_t recordNumber, char flag);

  // Adds `record` as record RecordCount + 1: writes it with the end-of-file byte
  // after it, then the header's record count and today's date, so that a process
  // killed at any point leaves a table that opens with every appended record. While
  // holding, the record is held instead; RecordCount and Read count it at once.
  bool Append(const char* record);

 private:
  // True for 1 to RecordCount; otherwise error 212.
  bool InRange(std::int32_t recordNumber) const;
  off_t RecordOffset(std::int32_t recordNumber) const;
  bool WriteCounters();
  // The cached copy of a record, or null when its block is not held.
  char* CachedRecord(std::int32_t recordNumber);
  // Reads the block holding `recordNumber` into the cache and copies the record out.
  bool LoadBlock(std::int32_t recordNumber, char* record);
  // Writes again the record a killed process left pending in the journal, then removes
  // the journal; false with errno set on failure.
  bool FinishJournal();
  // Cuts off the records that a batch of appends cut short left beyond the count, then
  // clears its mark; false with errno set on failure.
  bool DropUncountedAppends();
  bool WriteAppendsMark(bool underWay);

  int fd_ = -1;
  std::string path_;
  DbfHeader header_;
  bool countersStale_ = false;              // a record changed since the header date was written
  std::unique_ptr<RecordJournal> journal_;  // made at the first overwrite
  std::size_t holdBytes_ = 0;               // 0: every append written at once
  std::function<bool()> writeFirst_;
  std::string held_;  // the held records, the last RecordCount ones, not yet in the file

  // Blocks of blockRecords_ records, block b holding records b * blockRecords_ + 1 on.
  // Every record up to the count in a held block is as in the file: writes and
  // appends change the cached copy as well.
  BlockCache cache_;
  std::int32_t blockRecords_ = 1;
};

}  // namespace kit
