/*
 * Translates between a DbfHeader and the bytes at the start of a table file. HeaderImage builds
 * the whole header from a filled structure. Reading takes two steps, because ParseFixedPart yields
 * the header length that says how many bytes ParseFields needs. ParseFields then compares lengths,
 * descriptors and file size, and returns a text about the first disagreement it meets.
 */
#include "db/kit/dbf_header.h"

namespace kit {

namespace {

// Overwrites bytes that must already exist, lowest first whatever the machine's own order: 0x0161
// in size 2 is written as 0x61, 0x01.
void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetLittleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Starts at the highest byte and shifts it up. The unsigned char cast keeps bytes from 0x80 up
  // from being sign-extended over the rest of the value.
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

bool AcceptedVersion(unsigned char version) {
  return version == 0x02 || version == 0x03 || version == 0x83 || version == kDbase4MemoVersion;
}

std::string HeaderImage(const DbfHeader& header) {
  // The zero fill provides the reserved bytes, the NUL padding of names and a cleared appends
  // mark, so only the other values are set below. Two fields take 32 + 64 + 1 = 97 bytes.
  std::string image(kHeaderFixedSize + kDescriptorSize * header.Fields.size() + 1, '\0');
  image[0] = static_cast<char>(header.Version);
  image.replace(kCounterOffset, 7, CounterBytes(header.LastUpdate, header.RecordCount));
  PutLittleEndian(image, 8, header.HeaderLength, 2);
  PutLittleEndian(image, 10, header.RecordLength, 2);
  std::size_t at = kHeaderFixedSize;
  for (const TableField& field : header.Fields) {
    // Replaces as many bytes as it inserts, so later offsets stay put. The name must fit the 11
    // bytes before the type letter.
    image.replace(at, field.Name.size(), field.Name);
    image[at + 11] = field.Type;
    image[at + 16] = static_cast<char>(field.Width);
    image[at + 17] = static_cast<char>(field.Decimals);
    at += kDescriptorSize;
  }
  image[at] = kHeaderTerminator;
  return image;
}

// The caller must supply all 32 bytes, as nothing here checks the size. Fields stays empty until
// ParseFields runs.
DbfHeader ParseFixedPart(std::string_view first32) {
  DbfHeader header;
  header.Version = static_cast<unsigned char>(first32[0]);
  header.LastUpdate.YearSince1900 = static_cast<unsigned char>(first32[1]);
  header.LastUpdate.Month = static_cast<unsigned char>(first32[2]);
  header.LastUpdate.Day = static_cast<unsigned char>(first32[3]);
  header.RecordCount = GetLittleEndian(first32, 4, 4);
  header.HeaderLength = static_cast<std::uint16_t>(GetLittleEndian(first32, 8, 2));
  header.RecordLength = static_cast<std::uint16_t>(GetLittleEndian(first32, 10, 2));
  header.AppendsUnderWay = first32[kAppendsMarkOffset] != 0;
  return header;
}

std::string ParseFields(std::string_view image, std::uint64_t fileSize, DbfHeader& header) {
  std::size_t length = header.HeaderLength;
  // The shortest header has one field, 65 bytes. A length of 97 leaves 64 after the fixed part and
  // terminator, hence two fields; 96 leaves 63 and is refused.
  if (length < kHeaderFixedSize + kDescriptorSize + 1 ||
      (length - kHeaderFixedSize - 1) % kDescriptorSize != 0)
    return "header length " + std::to_string(length) + " is not 32 * (fields + 1) + 1";
  if (image.size() < length) return "the file ends inside its header";
  std::size_t fieldCount = (length - kHeaderFixedSize - 1) / kDescriptorSize;
  if (image[length - 1] != kHeaderTerminator) return "no header terminator where the header length puts it";

  header.Fields.clear();
  // Offset 0 is the deletion flag. Widths 10 and 8 give offsets 1 and 11, and a final value of 19
  // that must equal the record length.
  int offset = 1;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    std::string_view descriptor = image.substr(kHeaderFixedSize + i * kDescriptorSize, kDescriptorSize);
    // A terminator here means the descriptor list ends sooner than the header length claims.
    if (descriptor[0] == kHeaderTerminator)
      return "header length " + std::to_string(length) + " does not fit its " + std::to_string(i) + " fields";
    TableField field;
    std::string_view name = descriptor.substr(0, 11);
    // When a name fills all 11 bytes there is no NUL; find then returns npos and substr takes the
    // whole name.
    field.Name = std::string(name.substr(0, name.find('\0')));
    field.Type = descriptor[11];
    field.Width = static_cast<unsigned char>(descriptor[16]);
    field.Decimals = static_cast<unsigned char>(descriptor[17]);
    field.Offset = offset;
    if (field.Width == 0) return "field " + std::to_string(i + 1) + " has width 0";
    offset += field.Width;
    header.Fields.push_back(std::move(field));
  }
  if (static_cast<int>(header.RecordLength) != offset)
    return "record length " + std::to_string(header.RecordLength) + " is not 1 + the field widths (" +
           std::to_string(offset) + ")";
  // Widened to 64 bits before multiplying, since count times record length can exceed 32 bits.
  std::uint64_t needed = length + static_cast<std::uint64_t>(header.RecordCount) * header.RecordLength;
  if (header.RecordCount > 0x7FFFFFFF || fileSize < needed)
    return "the file is shorter than its " + std::to_string(header.RecordCount) + " records";
  // One whole record beyond the count is an append whose count a killed process never
  // wrote, and so are any number while the mark of appends under way is set; more
  // without it would be records that the count hides and a pack would destroy.
  std::uint64_t wholeRecords = (fileSize - length) / header.RecordLength;
  // The division drops a partial record and the end-of-file byte. With header 97, record length 19
  // and count 2, a file of 155 bytes holds 58 / 19 = 3 whole records and passes; a fourth needs
  // the mark.
  if (!header.AppendsUnderWay && wholeRecords > static_cast<std::uint64_t>(header.RecordCount) + 1)
    return "the file holds " + std::to_string(wholeRecords) + " whole records, but its header counts only " +
           std::to_string(header.RecordCount);
  return "";
}

std::string CounterBytes(HeaderDate date, std::uint32_t recordCount) {
  std::string bytes(7, '\0');
  bytes[0] = static_cast<char>(date.YearSince1900);
  bytes[1] = static_cast<char>(date.Month);
  bytes[2] = static_cast<char>(date.Day);
  PutLittleEndian(bytes, 3, recordCount, 4);
  return bytes;
}

}  // namespace kit
