// One log record carried from the old layout into the current one, and the check
// that every converted value fits its field of the current layout.
#pragma once

#include <string>
#include <vector>

#include "db/kit/dbf_header.h"
#include "db/kit/record_binding.h"
#include "db/records.h"

// The record of the current layout for a record `old` of the old layout: every member
// copied as it is (the deletion mark included), the hop bitterness times 100 (the old
// layout kept it in hundreds of IBU). The memo reference is still the old table's.
QUAFLOG_Record ConvertedLogRecord(const QUAFLOG_Record& old);

// The name of the first numeric field of `fields` whose value in `buffer` (bound by
// `binding`) is too wide for it, so that the table would hold asterisks instead;
// empty when every value fits.
std::string FieldThatDoesNotFit(const std::vector<kit::TableField>& fields, const kit::RecordBinding& binding,
                                const void* buffer);
