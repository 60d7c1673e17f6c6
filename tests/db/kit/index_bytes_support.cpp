/*
 * Gives the index tests a private directory, whole-file access, a byte-level writer of index files
 * and walks over an open index. IndexBytes takes links, record numbers and header fields as given
 * and checks none of them, so a test can plant a broken file with WriteWholeFile and let Open
 * judge it. In the other direction, ReadWholeFile and Get32 show what the index code wrote.
 */
#include "index_bytes_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "db/kit/errors.h"

namespace kit::testing {

TScratchDir::TScratchDir() {
  // mkdtemp puts the unique name into the buffer it is given, so pattern must be writable and
  // path_ is taken from it after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "quaf-index-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TScratchDir::~TScratchDir() {
  std::filesystem::remove_all(path_);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

void Put32(std::string& bytes, std::uint32_t value) {
  // Lowest byte first: 258 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

std::string IndexBytes(std::uint8_t keyLength, std::uint32_t recordCount, const std::vector<RawNode>& nodes,
                       std::uint32_t lowest, std::uint32_t highest) {
  std::string bytes = "1T";
  Put32(bytes, lowest);
  Put32(bytes, highest);
  bytes.push_back(static_cast<char>(keyLength));
  bytes.append(2, '\0');
  Put32(bytes, recordCount);
  // Brings the header to 21 + keyLength bytes, the size of one node record, so node n starts at n
  // * (21 + keyLength).
  bytes.append(4 + keyLength, '\0');
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const RawNode& node = nodes[i];
    Put32(bytes, node.Record);
    Put32(bytes, static_cast<std::uint32_t>(i + 1));
    Put32(bytes, node.Greater);
    Put32(bytes, node.Smaller);
    Put32(bytes, node.Parent);
    bytes.push_back(static_cast<char>(keyLength));
    std::string key = node.Key.substr(0, keyLength);
    key.resize(keyLength, '\0');
    bytes += key;
  }
  return bytes;
}

std::uint32_t Get32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // The unsigned cast keeps bytes above 0x7F from spreading sign bits into value; at() throws if
  // the field runs past the end.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(offset + i));
  return value;
}

std::vector<Entry> WalkForward(const IndexFile& index) {
  std::vector<Entry> entries;
  for (NodeNumber node = index.First(); node != 0; node = index.Next(node)) {
    entries.emplace_back(index.Key(node), index.RecordNumber(node));
  }
  return entries;
}

std::vector<Entry> WalkBackward(const IndexFile& index) {
  std::vector<Entry> entries;
  for (NodeNumber node = index.Last(); node != 0; node = index.Prev(node)) {
    entries.emplace_back(index.Key(node), index.RecordNumber(node));
  }
  // Turned round, so the result can be compared directly with WalkForward.
  return {entries.rbegin(), entries.rend()};
}

IndexSpec IndexFileTest::Spec(const std::string& name, bool descending) const {
  IndexSpec spec;
  spec.FileName = dir_.Path(name);
  spec.Descending = descending;
  return spec;
}

void IndexFileTest::BuildAndOpen(IndexFile& index, const std::string& name,
                                 const std::vector<std::string>& keys, bool descending) {
  // The keys are joined without separators, so all must be as long as the first.
  std::string blob;
  for (const std::string& key : keys) blob += key;
  std::size_t keyLength = keys.empty() ? 5 : keys[0].size();
  ASSERT_TRUE(IndexFile::Build(Spec(name, descending), keyLength, blob)) << DBFErrorMessage();
  ASSERT_TRUE(index.Open(Spec(name, descending))) << DBFErrorMessage();
}

}  // namespace kit::testing
