/*
 * Joins an open table to the caller's buffer, its memo file and its index orders, and keeps the
 * position in it. Reading goes from the table into record_ and is decoded from there into the
 * buffer. Storing goes the other way in two steps: NormaliseBuffer fills record_, then
 * AppendNormalised or WriteNormalised hands those bytes to the table, so a Load in between would
 * replace them. The areas, the current area's number and the deleted setting are shared by the
 * whole program.
 */
#include "db/kit/work_area.h"

#include <array>
#include <cstring>

#include "db/kit/errors.h"
#include "db/kit/field_codec.h"
#include "db/kit/file_names.h"
#include "db/kit/pack_swap.h"

namespace kit {

namespace {

std::array<WorkArea, kWorkAreaCount> areas;
int currentArea = 1;
bool deletedHidden = false;

}  // namespace

bool WorkArea::Open(const std::string& path, void* buffer, const RecordBinding& binding) {
  Close();
  if (!table_.Open(path)) return false;
  // The lock on the table is held now, so no pack of another process is under way.
  bool replaced = false;
  if (!FinishInterruptedPack(path, replaced)) {
    table_.Close();
    return false;
  }
  // The finished pack has put another file at this path while table_ still has the earlier one
  // open, so the table is opened afresh.
  if (replaced && (!table_.Close() || !table_.Open(path))) return false;
  std::string fault = BindingFault(binding, table_.Fields());
  if (!fault.empty()) {
    std::string message = "Database record/buffer size mismatch: " + path + " (" + fault +
                          ") Record Size=" + std::to_string(table_.RecordLength()) +
                          ", Buffer Size=" + std::to_string(binding.BufferSize);
    table_.Close();
    Fail(kErrBufferMismatch, message);
    return false;
  }
  if (!OpenMemo()) {
    table_.Close();
    return false;
  }

  // Set before positioning, because Load and PositionPastEnd both write to the buffer through the
  // binding.
  buffer_ = buffer;
  binding_ = binding;
  alias_ = AliasOf(path);
  record_.assign(static_cast<std::size_t>(table_.RecordLength()), ' ');
  ControllingOrder = 0;
  Filter = nullptr;
  While = nullptr;
  if (table_.RecordCount() == 0) {
    PositionPastEnd();
    // Set after PositionPastEnd, which clears Bof.
    Bof = true;
    return true;
  }
  // While deleted records are hidden and records 1 and 2 are marked, this stops on record 3. No
  // filter is set yet, so only the deletion mark can reject a record.
  for (std::int32_t n = 1; n <= table_.RecordCount(); ++n) {
    if (!Load(n)) return false;
    if (BufferIsValid()) return true;
  }
  PositionPastEnd();
  return true;
}

bool WorkArea::OpenMemo() {
  memo_.reset();
  if (!table_.HasMemoFields()) return true;
  memo_ =
      MemoFile::Open(ExistingFileName(MemoFileName(table_.Path())), table_.Version() == kDbase4MemoVersion);
  return memo_ != nullptr;
}

bool WorkArea::Close() {
  // The held records go before the indexes that count them are closed.
  const bool heldWritten = table_.WriteHeld();
  for (int order = 1; order <= kMaxOrders; ++order) Order(order).Close();
  nodeOrder_ = 0;
  memo_.reset();
  buffer_ = nullptr;
  binding_ = RecordBinding();
  alias_.clear();
  RecNo = 0;
  Eof = Bof = true;
  ControllingOrder = 0;
  Filter = nullptr;
  While = nullptr;
  // The table's Close tries again to write records still held, but a first failure is returned
  // even if that succeeds.
  const bool closed = table_.Close();
  return heldWritten && closed;
}

bool WorkArea::HoldAppends(std::size_t bytes) {
  // Asked for at each write, as a pack puts a new memo file in place.
  auto writeTextsFirst = [this] { return memo_ == nullptr || memo_->WriteHeld(); };
  // Both calls are made even if the first fails. Ending the hold on the records comes first and
  // writes their texts through writeTextsFirst.
  const bool recordsWritten = table_.HoldAppends(bytes, writeTextsFirst);
  const bool textsWritten = memo_ == nullptr || memo_->HoldTexts(bytes);
  return recordsWritten && textsWritten;
}

bool WorkArea::Reopen() {
  std::string path = table_.Path();
  memo_.reset();
  if (table_.Close() && table_.Open(path) && OpenMemo()) {
    // The remembered node belongs to a position in the replaced file.
    nodeOrder_ = 0;
    return true;
  }
  Close();
  return false;
}

bool WorkArea::Load(std::int32_t recordNumber) {
  if (!table_.Read(recordNumber, record_.data())) {
    PositionPastEnd();
    return false;
  }
  DecodeIntoBuffer();
  RecNo = recordNumber;
  Eof = Bof = false;
  return true;
}

void WorkArea::PositionPastEnd() {
  RecNo = table_.RecordCount() + 1;
  Eof = true;
  Bof = false;
  ClearBuffer();
}

bool WorkArea::AppendNormalised() {
  if (!table_.Append(record_.data())) return false;
  // The table counts a held record at once, so this is its number even before it is written.
  RecNo = table_.RecordCount();
  Eof = Bof = false;
  return true;
}

void WorkArea::NormaliseBuffer() {
  EncodeBuffer();
  DecodeIntoBuffer();
}

bool WorkArea::WriteNormalised() {
  // Past the end, RecNo is the record count + 1, which the table refuses as an invalid record
  // number.
  return table_.Write(RecNo, record_.data());
}

bool WorkArea::DecodeStored(std::int32_t recordNumber) {
  if (recordNumber < 1 || recordNumber > table_.RecordCount()) {
    ClearBuffer();
    return true;
  }
  // Reading into stored_ instead of record_ keeps the bytes of the last NormaliseBuffer for the
  // write that may follow.
  stored_.resize(record_.size());
  if (!table_.Read(recordNumber, stored_.data())) return false;
  DecodeRecord(table_.Fields(), binding_, stored_.data(), buffer_);
  return true;
}

bool WorkArea::MarkDeleted() {
  // The file is changed first, so a failed write leaves the buffer unmarked.
  if (!table_.WriteDeletionFlag(RecNo, kDeletedFlag)) return false;
  SetBufferDeleted(buffer_, true);
  return true;
}

void WorkArea::ClearBuffer() {
  // The qualifier is needed: inside the class, the plain name finds this member and hides the free
  // function.
  kit::ClearBuffer(table_.Fields(), binding_, buffer_);
}

// The record must already be in the buffer. A hidden deleted record is rejected without calling
// the filter.
bool WorkArea::BufferIsValid() const {
  if (deletedHidden && BufferDeleted(buffer_)) return false;
  return !Filter || Filter();
}

IndexOrder* WorkArea::Controlling() {
  if (ControllingOrder < 1 || ControllingOrder > kMaxOrders) return nullptr;
  IndexOrder& order = Order(ControllingOrder);
  return order.IsOpen() ? &order : nullptr;
}

void WorkArea::CloseOrder(int order) {
  Order(order).Close();
  if (ControllingOrder == order) ControllingOrder = 0;
  if (nodeOrder_ == order) nodeOrder_ = 0;
}

NodeNumber WorkArea::RememberedNode(int order) {
  if (order != nodeOrder_ || !Order(order).IsOpen()) return 0;
  const IndexFile& index = Order(order).File;
  // The change count is compared before node_ is looked up, since a node number may mean something
  // else once the index has changed. The record number then shows whether the area has moved
  // since.
  if (index.Changes() != nodeChanges_ || index.RecordNumber(node_) != static_cast<std::uint32_t>(RecNo))
    return 0;
  return node_;
}

void WorkArea::RememberNode(int order, NodeNumber node) {
  // A node of 0 forgets the remembered place by storing order 0.
  nodeOrder_ = node == 0 ? 0 : order;
  node_ = node;
  nodeChanges_ = Order(order).File.Changes();
}

void WorkArea::EncodeBuffer() {
  EncodeRecord(table_.Fields(), binding_, buffer_, record_.data());
}

void WorkArea::DecodeIntoBuffer() {
  DecodeRecord(table_.Fields(), binding_, record_.data(), buffer_);
}

// buffer_ is declared before saved_ and so is set first, which the copy relies on. The buffer must
// outlive this object, because the destructor writes back to it.
SavedBuffer::SavedBuffer(const WorkArea& area)
    : buffer_(area.Buffer()),
      saved_(static_cast<const unsigned char*>(buffer_),
             static_cast<const unsigned char*>(buffer_) + area.Binding().BufferSize) {}

SavedBuffer::~SavedBuffer() {
  std::memcpy(buffer_, saved_.data(), saved_.size());
}

WorkArea& Area(int number) {
  // Area 1 is element 0 and area 33 element 32. The number is not checked here or in MakeCurrent;
  // Select checks it before calling either.
  return areas[static_cast<std::size_t>(number - 1)];
}

int CurrentAreaNumber() {
  return currentArea;
}

WorkArea& CurrentArea() {
  return Area(currentArea);
}

void MakeCurrent(int number) {
  currentArea = number;
}

WorkArea* CurrentAreaInUse(std::string_view operation) {
  if (CurrentArea().InUse()) return &CurrentArea();
  Fail(kErrNoTable,
       "No table open in workarea " + std::to_string(currentArea) + " [" + std::string(operation) + "]");
  return nullptr;
}

bool DeletedHidden() {
  return deletedHidden;
}

void SetDeletedHidden(bool hidden) {
  // Applies to all areas from their next BufferIsValid; an area already resting on a deleted
  // record is not moved.
  deletedHidden = hidden;
}

}  // namespace kit
