/*
 * Converts header and node records between structs and little-endian file bytes. Decoding rejects
 * nothing: it hands back the signature result, the mark, and a node's own number and key length
 * for the caller to judge.
 */
#include "db/kit/index_layout.h"

#include <cstring>

namespace kit::index_layout {

namespace {

std::uint32_t Get32(const std::uint8_t* bytes) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more cannot reach a sign bit.
  // Bytes 01 02 00 00 give 513.
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

void Put32(std::uint32_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

IndexHeader DecodeHeader(const std::uint8_t* bytes) {
  IndexHeader header;
  header.SignatureOk = std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
  header.Lowest = Get32(bytes + 2);
  header.Highest = Get32(bytes + 6);
  header.KeyLength = bytes[10];
  header.RecordCount = Get32(bytes + 13);
  header.BeingChanged = std::memcmp(bytes + kMarkOffset, kBeingChangedMark, sizeof kBeingChangedMark) == 0;
  return header;
}

void EncodeHeader(const IndexHeader& header, std::uint8_t* bytes) {
  std::memcpy(bytes, kSignature, sizeof kSignature);
  Put32(header.Lowest, bytes + 2);
  Put32(header.Highest, bytes + 6);
  bytes[10] = header.KeyLength;
  Put32(header.RecordCount, bytes + 13);
  if (header.BeingChanged) {
    std::memcpy(bytes + kMarkOffset, kBeingChangedMark, sizeof kBeingChangedMark);
  } else {
    // Clears a mark left in a reused buffer; otherwise a finished update would still read as under
    // way.
    std::memset(bytes + kMarkOffset, 0, sizeof kBeingChangedMark);
  }
}

NodeLinks DecodeNode(const std::uint8_t* bytes, std::uint32_t& ownNumber, std::uint8_t& keyLength) {
  NodeLinks links;
  links.RecordNumber = Get32(bytes);
  ownNumber = Get32(bytes + 4);
  // Greater precedes Smaller here and in EncodeNode; changing one side alone would swap the
  // subtrees.
  links.Greater = Get32(bytes + 8);
  links.Smaller = Get32(bytes + 12);
  links.Parent = Get32(bytes + 16);
  keyLength = bytes[20];
  return links;
}

void EncodeNode(std::uint32_t ownNumber, const NodeLinks& links, const std::uint8_t* key,
                std::uint8_t keyLength, std::uint8_t* bytes) {
  Put32(links.RecordNumber, bytes);
  Put32(ownNumber, bytes + 4);
  Put32(links.Greater, bytes + 8);
  Put32(links.Smaller, bytes + 12);
  Put32(links.Parent, bytes + 16);
  bytes[20] = keyLength;
  // With a key length of 10, the key fills bytes 21 to 30 of a 31-byte record.
  std::memcpy(bytes + kFixedBytes, key, keyLength);
}

}  // namespace kit::index_layout
