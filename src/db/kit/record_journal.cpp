/*
 * Holds a single entry at the start of the journal file, which each Begin overwrites. Begin has to
 * come before the record is written in the table and End after it; Pending reads back an entry
 * that never reached End. The file is opened at the first Begin and stays open until the
 * destructor removes it.
 */
#include "db/kit/record_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "db/kit/file_io.h"

namespace kit {

namespace {

constexpr char kSignature[4] = {'Q', 'R', 'P', 'L'};
constexpr std::size_t kHeadSize = 16;

std::string JournalPath(const std::string& tablePath) {
  return tablePath + ".RPL";
}

void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  // Lowest byte first: 258 is stored as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i)
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

std::uint32_t Get32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Goes from the highest byte down; the unsigned cast keeps bytes of 128 and above from
  // sign-extending into the others.
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  return value;
}

// FNV-1a over the record number, the length and the record (bytes 4 to 11 and 16 on).
std::uint32_t Checksum(const std::string& entry) {
  std::uint32_t hash = 2166136261u;
  auto add = [&hash](const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  };
  // Leaves out the signature and the checksum's own four bytes.
  add(entry.data() + 4, 8);
  add(entry.data() + kHeadSize, entry.size() - kHeadSize);
  return hash;
}

}  // namespace

RecordJournal::RecordJournal(std::string tablePath) : path_(JournalPath(tablePath)) {}

RecordJournal::~RecordJournal() {
  // An object that never opened the journal leaves any file at that path alone.
  if (fd_ < 0) return;
  ::close(fd_);
  RemoveFile(path_);
}

bool RecordJournal::Begin(std::int32_t recordNumber, const char* record, std::size_t length) {
  // Opening truncates the file, so an entry left by an earlier process must be dealt with before
  // the first Begin.
  if (fd_ < 0) fd_ = OpenFile(path_, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) return false;
  entry_.assign(kHeadSize, '\0');
  entry_.append(record, length);
  Put32(entry_, 4, static_cast<std::uint32_t>(recordNumber));
  Put32(entry_, 8, static_cast<std::uint32_t>(length));
  // Computed after the number and the length are in place, because it covers both.
  Put32(entry_, 12, Checksum(entry_));
  std::memcpy(entry_.data(), kSignature, sizeof kSignature);
  return WriteAt(fd_, entry_.data(), entry_.size(), 0);
}

bool RecordJournal::End() {
  static const char zeros[sizeof kSignature] = {};
  // Only the signature is zeroed; that is enough for Pending to reject the entry.
  return WriteAt(fd_, zeros, sizeof zeros, 0);
}

bool RecordJournal::Pending(const std::string& tablePath, std::size_t recordLength,
                            std::int32_t& recordNumber, std::string& record) {
  int fd = OpenFile(JournalPath(tablePath), O_RDONLY);
  if (fd < 0) return false;
  std::string entry(kHeadSize + recordLength, '\0');
  ssize_t got = ReadAt(fd, entry.data(), entry.size(), 0);
  ::close(fd);
  // For records of 100 bytes, fewer than 116 bytes read means no entry. The stored length must
  // also match, so an entry for another record length is refused.
  if (got != static_cast<ssize_t>(entry.size()) ||
      std::memcmp(entry.data(), kSignature, sizeof kSignature) != 0 || Get32(entry, 8) != recordLength ||
      Get32(entry, 12) != Checksum(entry))
    return false;
  recordNumber = static_cast<std::int32_t>(Get32(entry, 4));
  record = entry.substr(kHeadSize);
  return true;
}

bool RecordJournal::Remove(const std::string& tablePath) {
  return RemoveFile(JournalPath(tablePath));
}

}  // namespace kit
