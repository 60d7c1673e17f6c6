// The dBase kit's procedural interface, as the program calls it: field definitions
// and table creation, work areas, opening and closing tables, positioning by record
// number and writing records. Each operation acts on the current work area and
// follows the error rule of errors.h: it clears DBFError first and sets it on failure.
#pragma once

#include <cstdint>
#include <string_view>

#include "db/kit/create_dbf.h"
#include "db/kit/errors.h"
#include "db/kit/field_list.h"
#include "db/kit/field_types.h"
#include "db/kit/memo_text.h"
#include "db/kit/record_binding.h"

namespace kit {

// Makes work area `area` (1 to 33) current; 0 makes the first one without an open
// table current. Any other number, or 0 with every area in use, is error 220
// ("Invalid workarea selected = [Select(" n ")]"); the current area stays.
void Select(int area);

// Makes current the work area whose table alias (file name without directory and
// extension, upper case) equals `alias` trimmed and upper-cased; error 220 when none.
void SelectAlias(std::string_view alias);

// Opens table `name` (".DBF" added when it has no extension) in the current work
// area bound to `buffer`, closing what the area had open; see WorkArea::Open for the
// positioning and the refusals.
void Use(std::string_view name, void* buffer, const RecordBinding& binding);

// Use with the binding that the record type declares as
// `const kit::RecordBinding& BindingOf(const Record&)` beside it.
template <class Record>
void Use(std::string_view name, Record& buffer) {
  Use(name, &buffer, BindingOf(buffer));
}

// Closes every work area, writing each changed table header; the current area stays.
void CloseDatabases();

// The number of records in the current table, deleted-marked ones included.
std::int32_t RecCount();

// The current record number; record count + 1 when past the end.
std::int32_t RecNo();

// Positions on record n (1 to the record count), whatever its deletion mark, and
// loads it. Any other n is error 212 ("Invalid record number = " n ...) and leaves
// the area past the end.
void Go(std::int32_t n);

// Sets the record buffer to its fields' empty values; the table is not touched.
void ClearRecord();

// Writes the buffer as a new record at the end of the table, reloads the buffer from
// it (normalised values) and positions on it, both flags cleared.
void Append();

// Writes the buffer over the current record and reloads it. Error 212 when the table
// is empty or the area is past the end.
void Replace();

// Marks the current record deleted in the file and sets the buffer's Deleted member;
// the position stays. Does nothing when the area is not on a record.
void DeleteRec();

// The end flag and the beginning flag of the current work area.
bool dEOF();
bool dBOF();

// Hiding of deleted-marked records from navigation, for all work areas (off at start).
void Set_Deleted_On();
void Set_Deleted_Off();

// Binds `text` to the memo member `memo` of the current work area's record buffer.
// Every later operation on `text` uses this work area's memo file and current record,
// whichever area is current then (memo_text.h says what reading and writing do).
void AssignMemo(MemoText& text, MemoRef& memo);

// Copies the memo text that starts at `block` in the memo file of work area `area` to
// the end of the current work area's memo file and returns its new first block (0
// for block 0). Error 1019 when either table has no memo file, 220 for an invalid
// area, and MemoFile::CopyFrom's errors (1003 for a block beyond the source's end).
std::int32_t CopyMemoFrom(int area, std::int32_t block);

}  // namespace kit
