// Pack (declared in kit.h): removes the deleted-marked records of the current table
// for good, compacts its memo file and rebuilds its open indexes. The new table and
// memo file are written beside the old ones and swapped in by CommitPack
// (pack_swap.h), so a process killed at any moment leaves a matching pair.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "db/kit/area_indexes.h"
#include "db/kit/dbf_header.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/kit.h"
#include "db/kit/numbers.h"
#include "db/kit/order_walk.h"
#include "db/kit/pack_swap.h"
#include "db/kit/strings.h"
#include "db/kit/work_area.h"

namespace kit {

namespace {

// The records that stay, as stored, and the memo blocks they reference (for each
// record, one per memo field in field order).
struct Survivors {
  std::vector<char> Records;
  std::size_t Count = 0;
  std::vector<std::int32_t> Blocks;
};

std::vector<const TableField*> MemoFieldsOf(const TableFile& table) {
  std::vector<const TableField*> memoFields;
  for (const TableField& field : table.Fields()) {
    if (field.Type == 'M') memoFields.push_back(&field);
  }
  return memoFields;
}

bool CollectSurvivors(TableFile& table, const std::vector<const TableField*>& memoFields,
                      Survivors& survivors) {
  const auto length = static_cast<std::size_t>(table.RecordLength());
  std::vector<char> record(length);
  for (std::int32_t recordNumber = 1; recordNumber <= table.RecordCount(); ++recordNumber) {
    if (!table.Read(recordNumber, record.data())) return false;
    if (record[0] == kDeletedFlag) continue;
    survivors.Records.insert(survivors.Records.end(), record.begin(), record.end());
    ++survivors.Count;
    for (const TableField* field : memoFields) {
      survivors.Blocks.push_back(
          Longval(std::string_view(record.data() + field->Offset, static_cast<std::size_t>(field->Width))));
    }
  }
  return true;
}

// Puts each record's new memo blocks into its memo fields, right-aligned (blank for 0).
void RenumberMemos(const std::vector<const TableField*>& memoFields, const std::vector<std::int32_t>& blocks,
                   std::size_t recordLength, Survivors& survivors) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < survivors.Count; ++i) {
    char* record = survivors.Records.data() + i * recordLength;
    for (const TableField* field : memoFields) {
      std::int32_t block = blocks[next++];
      std::string text = block == 0 ? Space(field->Width) : SInteger(block, field->Width);
      std::memcpy(record + field->Offset, text.data(), static_cast<std::size_t>(field->Width));
    }
  }
}

// The packed table file under construction, locked from its creation until the swap
// has put it in place and the area has opened it, and removed unless committed.
class PackedTable {
 public:
  explicit PackedTable(std::string path) : path_(std::move(path)) {}
  ~PackedTable() {
    Release();
    if (created_ && !committed_) RemoveFile(path_);
  }
  PackedTable(const PackedTable&) = delete;
  PackedTable& operator=(const PackedTable&) = delete;

  // Writes `header` (with the new record count and today's date), the records and the
  // end-of-file byte, and flushes them to the disk. False with errno set on failure.
  bool Write(std::string header, const Survivors& survivors, mode_t mode) {
    fd_ = OpenFile(path_, O_WRONLY | O_CREAT | O_TRUNC, mode);
    created_ = fd_ >= 0;
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) return false;
    std::string counters = CounterBytes(LocalHeaderDate(), static_cast<std::uint32_t>(survivors.Count));
    header.replace(kCounterOffset, counters.size(), counters);
    const auto recordsAt = static_cast<off_t>(header.size());
    const auto endAt = recordsAt + static_cast<off_t>(survivors.Records.size());
    return WriteAt(fd_, header.data(), header.size(), 0) &&
           WriteAt(fd_, survivors.Records.data(), survivors.Records.size(), recordsAt) &&
           WriteAt(fd_, &kEndOfFile, 1, endAt) && SyncFile(fd_);
  }
  void Commit() { committed_ = true; }
  // Gives up the lock, right before the area opens the file (which locks it again).
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool committed_ = false;
};

// Writes the packed memo file and table under their temporary names and swaps them in.
bool PackFiles(WorkArea& area, const PackFileNames& files) {
  TableFile& table = area.Table();
  const std::vector<const TableField*> memoFields = MemoFieldsOf(table);
  Survivors survivors;
  std::string header;
  if (!table.ReadHeaderImage(header) || !CollectSurvivors(table, memoFields, survivors)) return false;
  if (area.Memo()) {
    std::vector<std::int32_t> blocks = area.Memo()->WritePackedCopy(files.MemoTemp, survivors.Blocks);
    if (DBFError != 0) return false;
    RenumberMemos(memoFields, blocks, static_cast<std::size_t>(table.RecordLength()), survivors);
  }
  struct stat status {};
  mode_t mode = ::stat(files.Table.c_str(), &status) == 0 ? status.st_mode & 0777 : 0644;
  PackedTable packed(files.TableTemp);
  if (!packed.Write(std::move(header), survivors, mode)) {
    FailErrno("Unable to write the packed table " + files.TableTemp);
    RemoveFile(files.MemoTemp);
    return false;
  }
  // From here on the temporary files are kept: once the marker exists they are the
  // table, and without it the next open removes them.
  packed.Commit();
  if (!CommitPack(files)) return false;
  packed.Release();
  return area.Reopen();
}

}  // namespace

void Pack() {
  ClearError();
  WorkArea* area = CurrentAreaInUse("Pack");
  if (!area || !PackFiles(*area, PackFilesOf(area->Table().Path()))) return;
  if (!RebuildIndexes(*area)) return;
  if (area->Table().RecordCount() > 0) return PositionAtTop(*area);
  area->PositionPastEnd();
  area->Bof = true;
}

}  // namespace kit
