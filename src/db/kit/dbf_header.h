// The header of a dBase III table file (.DBF): building it for a new table, reading
// and checking it when a table is opened, and the counters rewritten on update.
//
// Header (all numbers little-endian):
//   offset  size  content
//   0       1     version: 0x03, or 0x83 with memo fields (0x02 and 0x8B also read)
//   1       3     date of last update: year - 1900, month, day
//   4       4     record count
//   8       2     header length = 32 * (fields + 1) + 1
//   10      2     record length = 1 + sum of the field widths
//   12      2     zero (other tools' flags; not read)
//   14      1     1 while a batch of appended records is written, before its count
//                 is; 0 otherwise (dBase IV's mark of an unfinished transaction)
//   15      17    zero (other tools' flags; not read)
//   32      32*n  one descriptor per field:
//                   +0  11  name, upper case, NUL-padded
//                   +11 1   type letter C, N, F, D, L or M
//                   +12 4   zero (some tools keep the field offset here; not read)
//                   +16 1   width
//                   +17 1   decimal count
//                   +18 14  zero
//   32*(n+1) 1    terminator 0x0D
// Records follow the header: a deletion flag byte (blank, or '*' when deleted) and
// the fields as text; after the last record one end-of-file byte 0x1A.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/field_list.h"
#include "db/kit/file_io.h"

namespace kit {

inline constexpr std::size_t kHeaderFixedSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr char kHeaderTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kDeletedFlag = '*';
inline constexpr char kLiveFlag = ' ';

// A field of an open table: its definition and where its text starts in a record.
struct TableField : FieldDefinition {
  int Offset = 0;
};

// What a table header says.
struct DbfHeader {
  unsigned char Version = 0x03;
  HeaderDate LastUpdate;
  std::uint32_t RecordCount = 0;
  std::uint16_t HeaderLength = 0;
  std::uint16_t RecordLength = 0;
  bool AppendsUnderWay = false;  // the mark at offset 14 is set
  std::vector<TableField> Fields;
};

// The version byte of a dBase IV table with memo fields, whose memo texts carry
// their length.
inline constexpr unsigned char kDbase4MemoVersion = 0x8B;

// True for the version bytes the kit opens: 0x02, 0x03, 0x83 and 0x8B.
bool AcceptedVersion(unsigned char version);

// The complete header image of `header` (its lengths and field offsets as given),
// ending with the terminator.
std::string HeaderImage(const DbfHeader& header);

// Reads version, date, record count and the two lengths from the first 32 bytes.
DbfHeader ParseFixedPart(std::string_view first32);

// Reads the field descriptors from the whole header image (`header.HeaderLength`
// bytes) and checks that the lengths agree with them and with `fileSize`: the file
// holds the counted records and at most one whole record more (an append cut short
// before its count was written), or any number more while appends are under way.
// Empty when the header can be used; otherwise what is wrong with it.
std::string ParseFields(std::string_view image, std::uint64_t fileSize, DbfHeader& header);

// Header bytes 1 to 7 (date of last update and record count) as they are rewritten
// when records are added or changed.
std::string CounterBytes(HeaderDate date, std::uint32_t recordCount);
inline constexpr std::size_t kCounterOffset = 1;
inline constexpr std::size_t kAppendsMarkOffset = 14;

}  // namespace kit
