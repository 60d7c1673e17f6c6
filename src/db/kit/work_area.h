// Work areas: the 33 numbered slots in which tables are open, each with its table
// file, bound record buffer, position, end/beginning flags and navigation state,
// and the current one that every table operation of kit.h acts on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/kit/memo_file.h"
#include "db/kit/record_binding.h"
#include "db/kit/table_file.h"

namespace kit {

inline constexpr int kWorkAreaCount = 33;
inline constexpr int kMaxOrders = 16;

class WorkArea {
 public:
  // Opens table file `path` bound to `buffer` (described by `binding`, which is
  // copied) after closing whatever this area had open. Refuses, leaving the area
  // closed: a table the file layer refuses (table_file.h); a binding that does not fit
  // the fields, error 216 "Database record/buffer size mismatch: " with the file
  // name, the first field that differs, "Record Size=" and ", Buffer Size="; a table
  // with memo fields whose memo file is missing, the system's error (2). Positions on
  // the first record in file order that is not deleted while deleted records are
  // hidden; past the end when there is none; both flags and a cleared buffer when the
  // table is empty.
  bool Open(const std::string& path, void* buffer, const RecordBinding& binding);

  // Closes the table (writing its header if changed) and forgets the binding.
  bool Close();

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

  // Writes the buffer as a new last record, reloads the buffer from what was written
  // (the normalised values) and positions on it, both flags cleared.
  bool AppendBuffer();

  // Writes the buffer over the current record (which must exist) and reloads it.
  bool WriteBuffer();

  // Marks the current record deleted in the file and in the buffer.
  bool MarkDeleted();

  // Sets the buffer to the empty values of its fields.
  void ClearBuffer();

  // True when the record in the buffer is one navigation may rest on: not marked
  // deleted while deleted records are hidden, and accepted by the filter if one is set.
  bool BufferIsValid() const;

  // Navigation state; it stays as it is while other work areas are used.
  std::int32_t RecNo = 0;        // 1 to the record count, or record count + 1 past the end
  bool Eof = true;               // past the end (or cut short by the while function)
  bool Bof = true;               // moved back beyond the first record
  int ControllingOrder = 0;      // 1 to kMaxOrders: the index order that navigation follows; 0: file order
  std::function<bool()> Filter;  // when set, a record is valid only if it returns true
  std::function<bool()> While;   // when set, a walk stops at the first record where it returns false
  // The index orders 1 to kMaxOrders belong here beside the table; they come with the
  // index layer.

 private:
  // Encodes the buffer into record_, the bytes of one record.
  void EncodeBuffer();
  void DecodeIntoBuffer();

  TableFile table_;
  std::unique_ptr<MemoFile> memo_;
  void* buffer_ = nullptr;
  RecordBinding binding_;
  std::string alias_;
  std::vector<char> record_;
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
