#include "db/kit/create_dbf.h"

#include "db/kit/dbf_header.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/file_names.h"
#include "db/kit/memo_create.h"

namespace kit {

namespace {

// The definition as it is stored, or false when it cannot be stored.
bool StoredForm(const FieldDefinition& definition, TableField& field) {
  static_cast<FieldDefinition&>(field) = definition;
  switch (field.Type) {
    case 'D':
      field.Width = 8;
      break;
    case 'M':
      field.Width = 10;
      break;
    case 'L':
      field.Width = 1;
      break;
    default:
      break;
  }
  if (field.Type != 'N' && field.Type != 'F') field.Decimals = 0;
  return DefinitionFault(field).empty() && field.Width > 0;
}

}  // namespace

void CreateDbf(std::string_view fileName, int fieldCount, std::span<const FieldDefinition> fieldList) {
  ClearError();
  const std::string invalid = "Invalid dBASE field definition [CreateDBF]";
  if (fieldCount < 1 || fieldCount > kMaxFields || static_cast<std::size_t>(fieldCount) > fieldList.size())
    return Fail(kErrFieldDefinition, invalid);

  DbfHeader header;
  header.LastUpdate = LocalHeaderDate();
  int offset = 1;
  bool hasMemo = false;
  for (const FieldDefinition& definition : fieldList.first(static_cast<std::size_t>(fieldCount))) {
    TableField field;
    if (!StoredForm(definition, field)) return Fail(kErrFieldDefinition, invalid);
    field.Offset = offset;
    offset += field.Width;
    hasMemo = hasMemo || field.Type == 'M';
    header.Fields.push_back(std::move(field));
  }
  header.Version = hasMemo ? 0x83 : 0x03;
  header.HeaderLength =
      static_cast<std::uint16_t>(kHeaderFixedSize + kDescriptorSize * header.Fields.size() + 1);
  header.RecordLength = static_cast<std::uint16_t>(offset);

  // The memo file comes first: a table without its memo file could not be opened,
  // while a memo file without its table is replaced when the table is created again.
  std::string tableName = TableFileName(fileName);
  if (hasMemo) {
    CreateMemoFile(MemoFileName(tableName));
    if (DBFError != 0) return;
  }
  if (!WriteWholeFile(tableName, HeaderImage(header) + kEndOfFile))
    FailErrno("Error writing " + tableName + ". [CreateDbf]");
}

}  // namespace kit
