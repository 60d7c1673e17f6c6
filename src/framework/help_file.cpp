/*
 * Turns the bytes of a help file into a map of topics and back. Reading pulls the whole stream
 * into memory, then checks the header, the topic table and lastly the records, because a
 * cross-reference can only be checked against the complete table. Damage found on the way comes
 * back as a plain false, which the constructor turns into a status and an empty map. Writing
 * encodes the records first, since the header and the table need their sizes. Numbers are taken
 * apart and put together byte by byte, so the machine's own byte order plays no part.
 */
#include "framework/help_file.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::uint16_t kVersion = 1;
// Signature 8, version 2, topic count 2 and file size 4. Parse and EncodeHelpFile both place the
// table by this sum, so it must change together with the fields they read and write.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kTableEntrySize = 10;

// Reads little-endian fields from a byte range; every read past the end fails and
// leaves the reader failed, so a parse checks once at the end of each step.
class ByteReader {
 public:
  // Keeps only a view, so the bytes must outlive the reader.
  ByteReader(std::string_view bytes) : bytes_(bytes) {}  // NOLINT: readers are made from views

  // Takes the bytes from the highest down: 34 12 (hex) gives 0x12 first, then 0x1234. The result
  // holds four bytes at most. A failed read gives 0 and does not move the position.
  std::uint32_t Number(std::size_t size) {
    if (!Have(size)) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes_[at_ + i]);
    at_ += size;
    return value;
  }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
  std::uint32_t U32() { return Number(4); }
  std::string Text(std::size_t size) {
    if (!Have(size)) return {};
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }

  bool Failed() const { return failed_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size might. Once a
  // read has failed, a shorter one that would still fit fails too.
  bool Have(std::size_t size) {
    if (failed_ || bytes_.size() - at_ < size) failed_ = true;
    return !failed_;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

struct TableEntry {
  std::uint16_t Context;
  std::uint32_t Offset;
  std::uint32_t Length;
};

// Whether the cross-references of `block` keep the format's rules, with every target
// in `table` (sorted by context).
bool CrossRefsConsistent(const HelpBlock& block, const std::vector<TableEntry>& table) {
  std::size_t previousEnd = 0;
  for (const HelpCrossRef& ref : block.CrossRefs) {
    std::size_t end = std::size_t{ref.Start} + ref.Length;
    // References may touch but not overlap: after one that covers 0 to 5 (end excluded), a start
    // of 5 passes and 4 is refused.
    if (ref.Length == 0 || ref.Start < previousEnd || end > block.Text.size()) return false;
    // The binary search relies on the strictly ascending contexts that Parse enforces while it
    // builds the table.
    auto target = std::lower_bound(
        table.begin(), table.end(), ref.Target,
        [](const TableEntry& entry, std::uint16_t context) { return entry.Context < context; });
    if (target == table.end() || target->Context != ref.Target) return false;
    previousEnd = end;
  }
  return true;
}

// Parses one topic record; false when it breaks a rule of the format.
bool ReadTopic(std::string_view record, const std::vector<TableEntry>& table, HelpTopic& topic) {
  ByteReader reader(record);
  topic.Title = reader.Text(reader.U8());
  std::uint16_t blocks = reader.U16();
  // The test for failure ends the loop early when a short record claims up to 65535 blocks.
  for (std::uint16_t b = 0; b < blocks && !reader.Failed(); ++b) {
    HelpBlock block;
    std::uint8_t kind = reader.U8();
    // Checked before the cast, so no other value gets into the enum. A failed read yields 0, which
    // is neither kind and is refused here as well.
    if (kind != static_cast<std::uint8_t>(HelpBlockKind::kParagraph) &&
        kind != static_cast<std::uint8_t>(HelpBlockKind::kLine)) {
      return false;
    }
    block.Kind = static_cast<HelpBlockKind>(kind);
    block.Text = reader.Text(reader.U16());
    std::uint16_t refs = reader.U16();
    for (std::uint16_t r = 0; r < refs && !reader.Failed(); ++r) {
      HelpCrossRef ref;
      ref.Start = reader.U16();
      ref.Length = reader.U16();
      ref.Target = reader.U16();
      block.CrossRefs.push_back(ref);
    }
    if (reader.Failed() || !CrossRefsConsistent(block, table)) return false;
    topic.Blocks.push_back(std::move(block));
  }
  // Bytes left over after the last block make the record invalid, just as missing ones do.
  return !reader.Failed() && reader.AtEnd();
}

// A signature fills the first field of the header exactly.
void CheckSignatureSize(std::string_view signature) {
  if (signature.size() != THelpFile::kSignatureSize) {
    throw std::invalid_argument("a help file signature has " + std::to_string(THelpFile::kSignatureSize) +
                                " bytes");
  }
}

// The whole stream, or false when it is unreadable; `tooLarge` when it passes `limit`.
bool ReadAll(std::istream& stream, std::size_t limit, std::string& bytes, bool& tooLarge) {
  tooLarge = false;
  // A file stream that could not be opened already has its fail bit set here.
  if (!stream.good()) return false;
  char chunk[1 << 16];
  // The last read usually comes up short and sets the end and fail bits, yet gcount still tells
  // how many bytes arrived. That is why only bad() counts as a failure after the loop.
  while (stream) {
    stream.read(chunk, sizeof chunk);
    bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
    // Tested after each chunk, so an endless stream is dropped at most one chunk past the limit.
    // The result is true because the reading itself worked.
    if (bytes.size() > limit) {
      tooLarge = true;
      return true;
    }
  }
  return !stream.bad();
}

bool Parse(std::string_view bytes, std::string_view signature, HelpTopics& topics) {
  ByteReader header(bytes.substr(0, kHeaderSize));
  if (header.Text(signature.size()) != signature || header.U16() != kVersion) return false;
  std::uint16_t count = header.U16();
  std::uint32_t recordedSize = header.U32();
  // The recorded size catches a file that was cut short or had bytes appended.
  if (header.Failed() || recordedSize != bytes.size()) return false;
  const std::size_t tableEnd = kHeaderSize + kTableEntrySize * count;
  if (tableEnd > bytes.size()) return false;

  std::vector<TableEntry> table;
  ByteReader tableReader(bytes.substr(kHeaderSize, tableEnd - kHeaderSize));
  std::size_t recordsEnd = tableEnd;  // records follow each other, so each byte is parsed once
  for (std::uint16_t i = 0; i < count; ++i) {
    // Braces evaluate their parts from left to right, so the three reads follow the order of the
    // fields in the file; function arguments would not guarantee that.
    TableEntry entry{tableReader.U16(), tableReader.U32(), tableReader.U32()};
    if (!table.empty() && entry.Context <= table.back().Context) return false;
    // The offset is compared with the size first, so the subtraction after it cannot wrap.
    // Starting at or after recordsEnd also keeps records from sharing bytes or reaching into the
    // table.
    if (entry.Offset < recordsEnd || entry.Offset > bytes.size() ||
        entry.Length > bytes.size() - entry.Offset) {
      return false;
    }
    recordsEnd = std::size_t{entry.Offset} + entry.Length;
    table.push_back(entry);
  }
  // A second pass, since a topic may refer to one that comes later in the table.
  for (const TableEntry& entry : table) {
    HelpTopic topic;
    if (!ReadTopic(bytes.substr(entry.Offset, entry.Length), table, topic)) return false;
    topics.emplace(entry.Context, std::move(topic));
  }
  return true;
}

// Appends little-endian numbers and texts, refusing values their field cannot hold.
class ByteWriter {
 public:
  void Number(std::uint64_t value, std::size_t size) {
    // A value of 300 in one byte leaves 1 after the shift and throws, while 255 passes. Eight-byte
    // fields skip the test because shifting by 64 bits is undefined.
    if (size < 8 && value >> (8 * size) != 0) throw std::length_error("help file field overflow");
    for (std::size_t i = 0; i < size; ++i) bytes_ += static_cast<char>(value >> (8 * i) & 0xFF);
  }
  void Text(const std::string& text, std::size_t lengthSize) {
    Number(text.size(), lengthSize);
    bytes_ += text;
  }
  void Raw(std::string_view bytes) { bytes_ += bytes; }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// The fields must go out in exactly the order in which ReadTopic takes them in.
std::string EncodeTopic(const HelpTopic& topic) {
  ByteWriter writer;
  writer.Text(topic.Title, 1);
  writer.Number(topic.Blocks.size(), 2);
  for (const HelpBlock& block : topic.Blocks) {
    writer.Number(static_cast<std::uint8_t>(block.Kind), 1);
    writer.Text(block.Text, 2);
    writer.Number(block.CrossRefs.size(), 2);
    for (const HelpCrossRef& ref : block.CrossRefs) {
      writer.Number(ref.Start, 2);
      writer.Number(ref.Length, 2);
      writer.Number(ref.Target, 2);
    }
  }
  // Bytes() returns a reference, so without the move the whole string would be copied.
  return std::move(writer.Bytes());
}

}  // namespace

THelpFile::THelpFile(std::istream& stream, std::string_view signature) {
  CheckSignatureSize(signature);
  std::string bytes;
  bool tooLarge = false;
  if (!ReadAll(stream, kMaxFileSize, bytes, tooLarge)) {
    status_ = HelpFileStatus::kUnreadable;
  } else if (tooLarge || !Parse(bytes, signature, topics_)) {
    status_ = HelpFileStatus::kDamaged;
    // Parse adds topics as it goes, so those before the damaged one may already be in the map.
    topics_.clear();
  }
}

const HelpTopic* THelpFile::GetTopic(std::uint16_t context) const {
  auto found = topics_.find(context);
  return found == topics_.end() ? nullptr : &found->second;
}

std::string EncodeHelpFile(const HelpTopics& topics, std::string_view signature) {
  CheckSignatureSize(signature);
  std::vector<std::string> records;
  for (const auto& [context, topic] : topics) records.push_back(EncodeTopic(topic));
  const std::uint64_t tableEnd = kHeaderSize + kTableEntrySize * topics.size();
  std::uint64_t size = tableEnd;
  for (const std::string& record : records) size += record.size();

  ByteWriter writer;
  writer.Raw(signature);
  writer.Number(kVersion, 2);
  writer.Number(topics.size(), 2);
  writer.Number(size, 4);
  // Two topics with records of 30 and 20 bytes: the table ends at 36, the offsets are 36 and 66,
  // and the file size is 86.
  std::uint64_t offset = tableEnd;
  std::size_t i = 0;
  for (const auto& [context, topic] : topics) {
    writer.Number(context, 2);
    writer.Number(offset, 4);
    // records was filled by walking the same map, so index i belongs to this topic. The map's key
    // order also gives the table its ascending contexts.
    writer.Number(records[i].size(), 4);
    offset += records[i++].size();
  }
  for (const std::string& record : records) writer.Raw(record);
  return std::move(writer.Bytes());
}
