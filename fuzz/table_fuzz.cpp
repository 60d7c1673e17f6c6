// Feeds arbitrary bytes to the kit as a table file (.DBF): the header checks must
// refuse what they cannot trust with an error naming the file, and a table they
// accept must open, read every record, take a replaced and an appended record and
// read them back, all without a crash, a hang or an out-of-bounds access.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "db/kit/file_io.h"
#include "db/kit/file_names.h"
#include "db/kit/kit.h"
#include "db/kit/memo_create.h"
#include "db/kit/table_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A scratch directory for the one table file every input is written to.
const std::string& TablePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "table_fuzz_XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    static std::string directory = pattern;
    std::atexit([] { std::filesystem::remove_all(directory); });
    return pattern + "/FUZZ.DBF";
  }();
  return path;
}

// A binding for any table: one member per field, of the kind the field needs, texts
// of the largest capacity; false when a field has a type no member holds.
bool BindAnyTable(const std::vector<kit::TableField>& fields, kit::RecordBinding& binding) {
  std::size_t offset = 8;  // after Deleted, every member 8-aligned
  for (const kit::TableField& field : fields) {
    kit::MemberBinding member;
    member.Offset = offset;
    switch (field.Type) {
      case 'C':
        member.Kind = kit::MemberKind::kText, member.Capacity = 255;
        break;
      case 'N':
      case 'F':
        member.Kind = field.Decimals > 0 ? kit::MemberKind::kReal : kit::MemberKind::kInteger;
        break;
      case 'D':
        member.Kind = kit::MemberKind::kDate;
        break;
      case 'M':
        member.Kind = kit::MemberKind::kMemo;
        break;
      case 'L':
        member.Kind = kit::MemberKind::kLogical;
        break;
      default:
        return false;
    }
    binding.Members.push_back(member);
    offset += (kit::MemberSize(member) + 7) / 8 * 8;
  }
  binding.BufferSize = offset;
  return true;
}

// Every text member holds exactly its field's width; every date at most 10 characters.
void CheckBuffer(const std::vector<kit::TableField>& fields, const kit::RecordBinding& binding,
                 const std::vector<unsigned char>& buffer) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const kit::MemberBinding& member = binding.Members[i];
    if (member.Kind == kit::MemberKind::kText) Check(buffer[member.Offset] == fields[i].Width);
    if (member.Kind == kit::MemberKind::kDate) Check(buffer[member.Offset] <= 10);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::Set_AutoHalt_Off();
  kit::Set_Deleted_On();
  const std::string& path = TablePath();
  Check(kit::WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size)));

  kit::TableFile table;
  kit::ClearError();
  if (!table.Open(path)) {
    Check(kit::DBFError == kit::kErrNotDbase);
    Check(kit::DBFErrorMessage().find(path) != std::string::npos);
    return 0;
  }
  std::vector<kit::TableField> fields = table.Fields();
  bool hasMemo = table.HasMemoFields();
  table.Close();

  kit::RecordBinding binding;
  std::vector<unsigned char> buffer;
  if (!BindAnyTable(fields, binding)) {
    buffer.resize(binding.BufferSize + 8);
    kit::Use(path, buffer.data(), binding);
    Check(kit::DBFError == kit::kErrBufferMismatch);
    return 0;
  }
  if (hasMemo) kit::CreateMemoFile(kit::MemoFileName(path));
  buffer.resize(binding.BufferSize);
  kit::Select(1);
  kit::Use(path, buffer.data(), binding);
  Check(kit::DBFError == 0);

  std::int32_t count = kit::RecCount();
  for (std::int32_t n = 1; n <= count; ++n) {
    kit::Go(n);
    Check(kit::DBFError == 0 && kit::RecNo() == n && !kit::dEOF());
    CheckBuffer(fields, binding, buffer);
  }
  if (count > 0) {
    kit::Go(1);
    kit::Replace();
    Check(kit::DBFError == 0);
    std::vector<unsigned char> written = buffer;
    kit::Go(1);
    Check(buffer == written);  // the buffer after a write is what reading gives
  }
  kit::ClearRecord();
  kit::Append();
  Check(kit::DBFError == 0 && kit::RecCount() == count + 1);
  CheckBuffer(fields, binding, buffer);
  kit::CloseDatabases();
  Check(kit::DBFError == 0);
  return 0;
}
