#include "db/kit/work_area.h"

#include <array>

#include "db/kit/errors.h"
#include "db/kit/field_codec.h"
#include "db/kit/file_names.h"

namespace kit {

namespace {

std::array<WorkArea, kWorkAreaCount> areas;
int currentArea = 1;
bool deletedHidden = false;

}  // namespace

bool WorkArea::Open(const std::string& path, void* buffer, const RecordBinding& binding) {
  Close();
  if (!table_.Open(path)) return false;
  std::string fault = BindingFault(binding, table_.Fields());
  if (!fault.empty()) {
    std::string message = "Database record/buffer size mismatch: " + path + " (" + fault +
                          ") Record Size=" + std::to_string(table_.RecordLength()) +
                          ", Buffer Size=" + std::to_string(binding.BufferSize);
    table_.Close();
    Fail(kErrBufferMismatch, message);
    return false;
  }
  if (table_.HasMemoFields()) {
    memo_ = MemoFile::Open(MemoFileName(path), table_.Version() == kDbase4MemoVersion);
    if (!memo_) {
      table_.Close();
      return false;
    }
  }

  buffer_ = buffer;
  binding_ = binding;
  alias_ = AliasOf(path);
  record_.assign(static_cast<std::size_t>(table_.RecordLength()), ' ');
  ControllingOrder = 0;
  Filter = nullptr;
  While = nullptr;
  if (table_.RecordCount() == 0) {
    PositionPastEnd();
    Bof = true;
    return true;
  }
  for (std::int32_t n = 1; n <= table_.RecordCount(); ++n) {
    if (!Load(n)) return false;
    if (BufferIsValid()) return true;
  }
  PositionPastEnd();
  return true;
}

bool WorkArea::Close() {
  memo_.reset();
  buffer_ = nullptr;
  binding_ = RecordBinding();
  alias_.clear();
  RecNo = 0;
  Eof = Bof = true;
  ControllingOrder = 0;
  Filter = nullptr;
  While = nullptr;
  return table_.Close();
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

bool WorkArea::AppendBuffer() {
  EncodeBuffer();
  if (!table_.Append(record_.data())) return false;
  DecodeIntoBuffer();
  RecNo = table_.RecordCount();
  Eof = Bof = false;
  return true;
}

bool WorkArea::WriteBuffer() {
  EncodeBuffer();
  if (!table_.Write(RecNo, record_.data())) return false;
  DecodeIntoBuffer();
  return true;
}

bool WorkArea::MarkDeleted() {
  if (!table_.WriteDeletionFlag(RecNo, kDeletedFlag)) return false;
  SetBufferDeleted(buffer_, true);
  return true;
}

void WorkArea::ClearBuffer() {
  kit::ClearBuffer(table_.Fields(), binding_, buffer_);
}

bool WorkArea::BufferIsValid() const {
  if (deletedHidden && BufferDeleted(buffer_)) return false;
  return !Filter || Filter();
}

void WorkArea::EncodeBuffer() {
  EncodeRecord(table_.Fields(), binding_, buffer_, record_.data());
}

void WorkArea::DecodeIntoBuffer() {
  DecodeRecord(table_.Fields(), binding_, record_.data(), buffer_);
}

WorkArea& Area(int number) {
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
  deletedHidden = hidden;
}

}  // namespace kit
