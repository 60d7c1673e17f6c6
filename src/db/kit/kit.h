// The dBase kit's procedural interface, as the program calls it: field definitions
// and table creation, work areas, opening and closing tables, index orders,
// navigation, search, writing records and packing. Each operation acts on the current
// work area and follows the error rule of errors.h: it clears DBFError first and sets
// it on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/kit/callbacks.h"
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

// Writes the header (record count, date of last update) of every open table that
// changed since it was last written, so that another program sees the tables as they
// are; everything stays open. A failing write is reported and ends the flush.
void FlushDatabases();

// The number of records in the current table, deleted-marked ones included.
std::int32_t RecCount();

// The current record number; record count + 1 when past the end.
std::int32_t RecNo();

// Positions on record n (1 to the record count), whatever its deletion mark and the
// filter, and loads it; the place in the controlling index follows. Any other n is
// error 212 ("Invalid record number = " n ...) and leaves the area past the end.
void Go(std::int32_t n);

// ---- Index orders. A record is valid when it is not deleted-marked (while deleted
// records are hidden) and the filter, if one is set, accepts it; navigation and search
// come to rest only on valid records. Keys are always made from stored values: the
// kit decodes the stored record into the buffer for the key makers and puts the
// program's values back, so these operations never depend on values just assigned.

// Opens index `spec` (the file name, ".IND" added, followed by the option words
// NOCACHE, DESCENDING or SOUNDEX, recognised only at its end) as order `order` of the
// current work area, closing the index that order had; opening order 1 makes it
// control navigation. The position and the buffer do not change. Refusals, each
// leaving the order without an index: no table open, error 215 ("Attempt to open "
// name " index file with no DBF file open."); an order outside 1 to 16, error 220
// ("Index Order parameter out of range [Set_Index_To(<>," name "," order ")]"); no key
// maker, error 225 ("Attempt to open index with NIL KeyMaker. [SET_INDEX_TO(<>," ...);
// the file cannot be opened ("Unable to open index: " name, the system's error); not
// an index ("Index file version mismatch: "), no usable node size ("Index file
// corrupted. " name " (Invalid node size)."), a damaged tree or an interrupted update
// (error 223); a record count other than the table's (error 222, "... Record count
// mismatch between " index " and " table); a key maker of any open order whose key for
// the current record has another length than its index's (error 224, "Incorrect key
// length returned by user defined key maker. ..."); SOUNDEX (error 226).
void Set_Index_To(std::string_view spec, KeyMaker keyMaker, int order);

// Builds index file `spec` (same option words; DESCENDING builds it descending) over
// every record of the current table, deleted-marked ones included, replacing any file
// of that name; the index is not opened (orders already open on that file are opened
// again). The key length is that of the keys; on an empty table, that of the key of
// the cleared buffer. The buffer and position stay as they were. Errors: no key
// maker 225, keys of differing or unusable lengths 224, SOUNDEX 226, write errors.
void MakeIndex(KeyMaker keyMaker, std::string_view spec);

// Makes order `order` control navigation and search in the current work area; the
// current record does not change. Error 221 ("No primary index active. (DBF=" ...
// ") [SET_ORDER_TO(" n ")]") without an index at order 1; error 220 for an order
// outside 1 to 16 ("Invalid Index Order Specified: SET_ORDER_TO. (DBF=" ...) and for
// an order without an index ("No index open at order " n ...).
void Set_Order_To(int order);

// ---- Navigation in the controlling order (file order when no index controls).

// Positions on the first valid record and loads it, both flags cleared; past the end
// (record count + 1, end flag, cleared buffer) when there is none. Does nothing on an
// empty table.
void GoTop();

// The same from the other end: the last valid record.
void GoBottom();

// Moves by n valid records (forward for n > 0, backward for n < 0), passing over
// records that are not valid; n = 0 re-reads the current record (or clears the buffer
// past the end). After each step the while function, if set, is called on the record
// reached; the move stops when it returns false. Forward beyond the last record: past
// the end. Forward onto a record the while function refuses: end flag set, that
// record in the buffer. Backward beyond the first record: positioned as by GoTop,
// beginning flag set. Backward onto a record the while function refuses: back on the
// last valid record visited for which it held (else the record the move started from,
// if valid; else past the end), beginning flag set. Error 212 for n > 0 with the end
// flag set and on an empty table; n < 0 with the beginning flag set does nothing.
void Skip(std::int32_t n);

// Sets the filter of the current work area (an empty function removes it); the
// position does not change.
void Set_Filter_To(RecordTest filter = nullptr);

// Sets the while function of the current work area. Removing it (an empty function)
// recomputes the flags: beginning flag cleared, end flag set only past the end.
void Set_While_To(RecordTest whileTest = nullptr);

// ---- Search in the controlling index.

// The result of the last Find.
extern bool Found;

// Positions on the first record, in index order, whose key begins with `key` (cut to
// the key length; on a DESCENDING index the first in descending order) and that is
// valid: Found is then true. Otherwise Found is false and the area is past the end. An
// empty key or an empty table leaves Found false without moving. The while function is
// not consulted. Error 221 when no index controls the order.
void Find(std::string_view key);

// Sets the record buffer to its fields' empty values; the table is not touched.
void ClearRecord();

// Writes the buffer as a new record at the end of the table, reloads the buffer from
// it (normalised values), positions on it, both flags cleared, and adds its keys to
// every open index (index_upkeep.h gives the order of the writes).
void Append();

// Writes the buffer over the current record, reloads it and moves its index entries
// where its keys changed. Error 212 when the table is empty or the area is past the
// end.
void Replace();

// Marks the current record deleted in the file and sets the buffer's Deleted member;
// the position and the indexes stay. Does nothing when the area is not on a record.
void DeleteRec();

// A burst of updates to the current work area, such as an import: from its start to
// End() every index open in the area then keeps its being-changed mark set, so that an
// Append or Replace writes the record, the table header and the memo text as at any
// other time (each record is in the table file when the call returns) but of the
// indexes only the nodes that no longer fit in their caches; the other nodes and the
// index headers follow at End(), in a few large writes. A process killed during the
// burst leaves marked indexes, which the next open refuses and the program rebuilds
// from the table. Indexes opened during the burst are not part of it; one closed
// during it (Set_Index_To on its order, Pack, CloseDatabases) ends its part first.
//   { kit::IndexBurst burst; for (...) { ...; kit::Append(); } burst.End(); }
//
// A burst that holds its appends (an import) keeps the appended records and the memo
// texts stored for them in memory as well, up to BurstHeldBytes of each file, and
// writes them a batch at a time in the order that keeps the files whole: the texts and
// the memo header's next free block, then the records (one write) and the table
// header's count. The files end up byte for byte as appends one by one leave them; a
// process killed meanwhile leaves a table that opens, without the records not yet
// counted in its header. Every other use of the table or memo file (moving to,
// reading or replacing a record, reading a text, packing, closing) writes what is held
// first. An Append or a memo text that finds the held ones cannot be written fails
// with their write's error (ENOSPC, 1004 for the texts when the drive is full), is
// not stored, and leaves them held for the next write; End() writes the rest. Pack
// and closing the table end the holding.
class IndexBurst {
 public:
  enum class Appends { kWrittenThrough, kHeld };

  // Starts the burst on the current work area. Errors under the rule: 215 without a
  // table, or a failure to write a mark (then no index is left in the burst).
  explicit IndexBurst(Appends appends = Appends::kWrittenThrough);
  // Ends the burst if End() did not, reporting nothing: a failure then leaves its index
  // marked, to be rebuilt at the next start.
  ~IndexBurst();
  IndexBurst(const IndexBurst&) = delete;
  IndexBurst& operator=(const IndexBurst&) = delete;

  // Writes what the burst held of the table and memo file, then what it left of every
  // index in it, and clears their marks. Errors under the rule (the first failed
  // write's); the burst is over either way (held appends that could not be written
  // stay held, for the next write to the table or its closing).
  void End();

 private:
  int area_ = 0;  // 0: nothing to end
  bool holding_ = false;
};

// What a burst that holds its appends keeps of each file before writing it (1 MiB);
// a plain variable, so that tests can make it small.
extern std::size_t BurstHeldBytes;

// Removes every deleted-marked record of the current table for good, renumbering the
// rest, compacts its memo file, rebuilds every open index, and positions as GoTop
// does. The new files replace the old ones only as a whole (pack_swap.h).
void Pack();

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
