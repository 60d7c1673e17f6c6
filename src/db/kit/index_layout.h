// The byte layout of an index file (.IND): a header record and one node record per
// table record, all little-endian, every record key length + 21 bytes long.
//
// Header (record 0; bytes 21 and up are zero filler):
//   offset size content
//   0      2    signature "1T" (0x31 0x54)
//   2      4    record number of the entry with the lowest stored key (0: empty index)
//   6      4    record number of the entry with the highest stored key (0: empty index)
//   10     1    key length
//   11     2    reserved (left as found, zero in files the kit creates)
//   13     4    number of table records the index covers
//   17     4    reserved; the kit's "being changed" mark "QCHG" while an update is
//                 under way, zero otherwise
//
// Node (records 1 and up; node 1 is the root):
//   offset size content
//   0      4    record number of the table record
//   4      4    this node's own number
//   8      4    node with the subtree of greater keys (0: none)
//   12     4    node with the subtree of smaller keys (0: none)
//   16     4    parent node (0 for the root)
//   20     1    key length
//   21     n    stored key (for a DESCENDING index the bytewise complement of the key)
//
// An index of an empty table is the header (lowest and highest 0, count 0) and a
// node 1 with record number 0, no links and an all-zero key.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kit::index_layout {

inline constexpr std::size_t kFixedBytes = 21;  // record size without the key
inline constexpr std::uint8_t kSignature[2] = {0x31, 0x54};
inline constexpr std::size_t kMarkOffset = 17;
inline constexpr std::uint8_t kBeingChangedMark[4] = {'Q', 'C', 'H', 'G'};

inline std::size_t RecordSize(std::size_t keyLength) {
  return keyLength + kFixedBytes;
}

// The meaningful fields of record 0.
struct IndexHeader {
  bool SignatureOk = true;
  std::uint32_t Lowest = 0;
  std::uint32_t Highest = 0;
  std::uint8_t KeyLength = 0;
  std::uint32_t RecordCount = 0;
  bool BeingChanged = false;
};

// The four number fields of a node; its own number is the slot it sits in.
struct NodeLinks {
  std::uint32_t RecordNumber = 0;
  std::uint32_t Greater = 0;
  std::uint32_t Smaller = 0;
  std::uint32_t Parent = 0;
};

// Reads the header fields from the first kFixedBytes bytes of a file.
IndexHeader DecodeHeader(const std::uint8_t* bytes);

// Writes the header fields into `bytes` (kFixedBytes long); the bytes 11-12 are
// left as they are, the mark bytes set or zeroed.
void EncodeHeader(const IndexHeader& header, std::uint8_t* bytes);

// Reads node fields from a node record; `ownNumber` and `keyLength` receive the
// record's copies of the slot number and the key length, for checking.
NodeLinks DecodeNode(const std::uint8_t* bytes, std::uint32_t& ownNumber, std::uint8_t& keyLength);

// Writes a whole node record (RecordSize(keyLength) bytes) for slot `ownNumber`.
void EncodeNode(std::uint32_t ownNumber, const NodeLinks& links, const std::uint8_t* key,
                std::uint8_t keyLength, std::uint8_t* bytes);

}  // namespace kit::index_layout
