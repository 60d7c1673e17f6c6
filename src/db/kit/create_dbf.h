// CreateDbf: turns a field definition list into a new, empty dBase III table file
// (and its empty memo file when a field is of type M). The format is in dbf_header.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "db/kit/field_list.h"

namespace kit {

// Creates table `fileName` (".DBF" added when it has no extension; any file of that
// name is replaced) from the first `fieldCount` definitions of `fieldList`, forcing
// the widths of D fields to 8, M to 10 and L to 1 and the decimals of all but N and F
// to 0. The header carries today's local date and record count 0, followed by the
// end-of-file byte. With an M field the version is 0x83 and the empty memo file is
// created first. Errors: an invalid definition, a C, N or F field of width 0, or a
// field count outside 1 to 128 or beyond the list: 211 "Invalid dBASE field
// definition [CreateDBF]"; a file that cannot be written: the system's error number
// with "Error writing " + name + ". [CreateDbf]"; a memo file: see CreateMemoFile.
void CreateDbf(std::string_view fileName, int fieldCount, std::span<const FieldDefinition> fieldList);

}  // namespace kit
