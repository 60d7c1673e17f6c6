// Conversion between a table record's bytes and its bound record buffer, field by
// field, both ways, as the buffer mapping fixes it: texts kept at full width, numbers
// right-aligned (asterisks when they do not fit), dates between YYYYMMDD and the
// display form, memo block numbers, Booleans and the deletion flag.
#pragma once

#include <string>
#include <vector>

#include "db/kit/dbf_header.h"
#include "db/kit/record_binding.h"

namespace kit {

// `value` rounded to `decimals` and right-aligned in `width`; `width` asterisks when
// it does not fit (or is not a finite number).
std::string NumberFieldText(double value, int width, int decimals);

// Fills the buffer from a record (RecordLength bytes). The binding must fit the
// fields (BindingFault empty). Number texts read with Longval (integers, memo
// references) or RealVal (reals), so that blanks, asterisks and garbage read as 0.
void DecodeRecord(const std::vector<TableField>& fields, const RecordBinding& binding, const char* record,
                  void* buffer);

// Writes the buffer as record bytes (RecordLength bytes), deletion flag first.
void EncodeRecord(const std::vector<TableField>& fields, const RecordBinding& binding, const void* buffer,
                  char* record);

// The buffer's Deleted member (its first byte).
bool BufferDeleted(const void* buffer);
void SetBufferDeleted(void* buffer, bool deleted);

// Sets every member to its empty value: Deleted false, texts to exactly the field's
// width of blanks, dates to the blank display form, numbers and memo references 0.
void ClearBuffer(const std::vector<TableField>& fields, const RecordBinding& binding, void* buffer);

}  // namespace kit
