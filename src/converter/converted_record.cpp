/*
 * Rescales one field of a log record, and finds values too wide for their fields by encoding the
 * record and looking at the result.
 */
#include "converter/converted_record.h"

#include <algorithm>

#include "db/kit/field_codec.h"

QUAFLOG_Record ConvertedLogRecord(const QUAFLOG_Record& old) {
  QUAFLOG_Record converted = old;
  converted._QTY_HOP_IB = old._QTY_HOP_IB * 100;
  return converted;
}

std::string FieldThatDoesNotFit(const std::vector<kit::TableField>& fields, const kit::RecordBinding& binding,
                                const void* buffer) {
  // The last field's end gives the buffer size: offset 48 and width 4 make 52 bytes.
  std::vector<char> record(
      fields.empty() ? 1 : static_cast<std::size_t>(fields.back().Offset + fields.back().Width));
  kit::EncodeRecord(fields, binding, buffer, record.data());
  for (const kit::TableField& field : fields) {
    if (field.Type != 'N' && field.Type != 'F') continue;
    const char* text = record.data() + field.Offset;
    // Only a field filled entirely with asterisks counts as overflowed.
    if (std::all_of(text, text + field.Width, [](char c) { return c == '*'; })) return field.Name;
  }
  return {};
}
