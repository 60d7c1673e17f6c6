// Work areas: the 33 numbered slots in which tables are open, each with its table
// file, bound record buffer, index orders, position, end/beginning flags and
// navigation state, and the current one that every table operation of kit.h acts on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/kit/callbacks.h"
#include "db/kit/index_order.h"
#include "db/kit/memo_file.h"
#include "db/kit/record_binding.h"
#include "db/kit/table_file.h"

namespace kit {

inline constexpr int kWorkAreaCount = 33;
inline constexpr int kMaxOrders = 16;

class WorkArea {
 public:
  // Opens table file `path` bound to `buffer` (described by `binding`, which is
  // copied) after closing whatever this area had open, finishing first what an
  // interrupted pack left (pack_swap.h). Refuses, leaving the area closed: a table the
  // file layer refuses (table_file.h), or whose interrupted pack cannot be finished; a
  // binding that does not fit the fields, error 216 "Database record/buffer size
  // mismatch: " with the file name, the first field that differs, "Record Size=" and
  // ", Buffer Size="; a table with memo fields whose memo file (the table's name with
  // ".DBT", found whatever the letter case of its name) is missing, the system's error
  // (2). Positions on the first record in file order that is not deleted while deleted
  // records are hidden; past the end when there is none; both flags and a cleared
  // buffer when the table is empty.
  bool Open(const std::string& path, void* buffer, const RecordBinding& binding);

  // Writes the held appends, closes the indexes and the table (writing its header if
  // changed) and forgets the binding.
  bool Close();

  // Holds appended records and the memo texts stored for them in memory, about `bytes`
  // of each file, and writes them a batch at a time: the texts and the memo header
  // first, then the records and the table header (table_file.h, memo_file.h). 0 writes
  // what is held and ends holding. False after failing.
  bool HoldAppends(std::size_t bytes);

  // Closes and opens again the table and memo files at their paths, keeping the
  // binding and the index orders: a pack has put new files in their place. The
  // position is left to the caller. On failure the area is closed.
  bool Reopen();

  bool InUse() const { return table_.IsOpen(); }
  // The table's file name without directory and extension, upper case.
  const std::string& Alias() const { return alias_; }
  TableFile& Table() { return table_; }
  const TableFile& Table() const { return table_; }
  void* Buffer() const { return buffer_; }
  const RecordBinding& Binding() const { return binding_; }
  // The open memo file of a table with memo fields; null for a table without.
  MemoFile* Memo() const { return memo_.get(); }

  // Reads record `recordNumber` (1 to the record count) into the buffer and positions
  // on it, both flags cleared. On a read error the area is past the end.
  bool Load(std::int32_t recordNumber);

  // Positions past the end: RecNo = record count + 1, end flag set, buffer cleared.
  void PositionPastEnd();

  // Encodes the buffer as record bytes, kept for WriteNormalised, and decodes them
  // back, so that the buffer holds the values as they will be stored.
  void NormaliseBuffer();

  // Writes the bytes of the last NormaliseBuffer over the current record (which must
  // exist).
  bool WriteNormalised();

  // Writes the bytes of the last NormaliseBuffer as a new last record and positions on
  // it, both flags cleared.
  bool AppendNormalised();

  // Decodes record `recordNumber` as it is stored into the buffer without moving (the
  // position and flags stay); a number outside 1 to the record count gives the
  // cleared buffer. Callers keep the program's values with a SavedBuffer. False after
  // failing on a read error.
  bool DecodeStored(std::int32_t recordNumber);

  // Marks the current record deleted in the file and in the buffer.
  bool MarkDeleted();

  // Sets the buffer to the empty values of its fields.
  void ClearBuffer();

  // True when the record in the buffer is one navigation may rest on: not marked
  // deleted while deleted records are hidden, and accepted by the filter if one is set.
  bool BufferIsValid() const;

  // Index order `order` (1 to kMaxOrders); one without an open index is closed.
  IndexOrder& Order(int order) { return orders_[static_cast<std::size_t>(order - 1)]; }
  // The order that controls navigation, or null when it follows file order.
  IndexOrder* Controlling();
  // Closes the index at `order`; when it controlled navigation, file order does.
  void CloseOrder(int order);

  // Where the current record stands in the index of `order`, as remembered by the
  // last move: its node, or 0 when nothing valid is remembered (another record, or
  // the index has changed since).
  NodeNumber RememberedNode(int order);
  void RememberNode(int order, NodeNumber node);

  // Navigation state; it stays as it is while other work areas are used.
  std::int32_t RecNo = 0;    // 1 to the record count, or record count + 1 past the end
  bool Eof = true;           // past the end (or cut short by the while function)
  bool Bof = true;           // moved back beyond the first record
  int ControllingOrder = 0;  // 1 to kMaxOrders: the index order that navigation follows; 0: file order
  RecordTest Filter;         // when set, a record is valid only if it returns true
  RecordTest While;          // when set, a walk stops at the first record where it returns false

 private:
  // Encodes the buffer into record_, the bytes of one record.
  void EncodeBuffer();
  void DecodeIntoBuffer();
  bool OpenMemo();

  TableFile table_;
  std::unique_ptr<MemoFile> memo_;
  void* buffer_ = nullptr;
  RecordBinding binding_;
  std::string alias_;
  std::vector<char> record_;
  std::vector<char> stored_;  // scratch for DecodeStored
  std::array<IndexOrder, kMaxOrders> orders_;
  // The remembered place in an index: valid while that index's Changes() is unchanged.
  int nodeOrder_ = 0;
  NodeNumber node_ = 0;
  std::uint64_t nodeChanges_ = 0;
};

// Keeps a copy of a work area's record buffer and puts it back when it goes out of
// scope: the kit decodes stored records into the buffer to call key makers (which read
// the buffer) without changing what the program holds there.
class SavedBuffer {
 public:
  explicit SavedBuffer(const WorkArea& area);
  ~SavedBuffer();
  SavedBuffer(const SavedBuffer&) = delete;
  SavedBuffer& operator=(const SavedBuffer&) = delete;

 private:
  void* buffer_;
  std::vector<unsigned char> saved_;
};

// Work area `number` (1 to kWorkAreaCount).
WorkArea& Area(int number);

// The number of the current work area (1 at start) and the area itself.
int CurrentAreaNumber();
WorkArea& CurrentArea();
void MakeCurrent(int number);

// The current work area when a table is open in it; otherwise error 215 ("No table
// open in workarea " n " [" operation "]") and nullptr.
WorkArea* CurrentAreaInUse(std::string_view operation);

// Whether deleted-marked records are hidden from navigation (off at start).
bool DeletedHidden();
void SetDeletedHidden(bool hidden);

}  // namespace kit
