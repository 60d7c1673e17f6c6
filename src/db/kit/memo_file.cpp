// Memo file reading, appending, copying and packing; the byte layout is in memo_file.h.
#include "db/kit/memo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/memo_limits.h"

namespace kit {

namespace {

constexpr std::int64_t kBlockSize = 512;
constexpr std::int64_t kNewFileSize = kBlockSize + 1;
constexpr char kEndMark = '\x1A';
// Texts are read through a small cache of blocks of this size (each a system call).
constexpr std::size_t kCacheBlockBytes = 8192;
constexpr std::size_t kCacheBytes = 256 * 1024;
// A text read out of file order begins with one read of this many bytes from its start,
// which holds most texts whole; longer ones go on through the cache.
constexpr std::size_t kFirstReadBytes = 4096;
// The most blocks one read brings into the cache on a walk in file order (a quarter of
// what the cache holds).
constexpr std::uint32_t kReadAheadBlocks = 8;
// Free space beyond which the last answer of MemoFreeDiskSpace is trusted for the texts
// that follow.
constexpr std::uint64_t kTrustedRoom = 64 << 20;
constexpr std::size_t kPackFlushSize = 1 << 20;
constexpr unsigned char kDbase4Signature[4] = {0xFF, 0xFF, 0x08, 0x00};

std::uint64_t StatvfsFreeSpace(int fd) {
  struct statvfs info;
  if (fstatvfs(fd, &info) != 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::int64_t RoundUpToBlock(std::int64_t offset) {
  return (offset + kBlockSize - 1) / kBlockSize * kBlockSize;
}

std::uint32_t ReadLe32(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Reads exactly `size` bytes at `offset`; false on a read error or a short file.
bool ReadExactly(int fd, void* buffer, std::size_t size, std::int64_t offset) {
  return ReadAt(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

bool WriteNextFreeBlock(int fd, std::int64_t fileSize) {
  auto next = static_cast<std::uint32_t>(RoundUpToBlock(fileSize) / kBlockSize);
  const char bytes[4] = {static_cast<char>(next), static_cast<char>(next >> 8), static_cast<char>(next >> 16),
                         static_cast<char>(next >> 24)};
  return WriteAt(fd, bytes, sizeof bytes, 0);
}

// The packed copy under construction: buffered appends, flushed in large writes; removes
// the file again unless committed.
class PackedCopy {
 public:
  explicit PackedCopy(std::string path) : path_(std::move(path)) {}
  ~PackedCopy() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !committed_) RemoveFile(path_);
  }

  bool Create(mode_t mode) {
    fd_ = OpenFile(path_, O_WRONLY | O_CREAT | O_TRUNC, mode);
    created_ = fd_ >= 0;
    return created_;
  }
  std::int64_t Offset() const { return flushed_ + static_cast<std::int64_t>(buffer_.size()); }
  void PadToBlock() { buffer_.append(static_cast<std::size_t>(RoundUpToBlock(Offset()) - Offset()), '\0'); }
  // Appends bytes; false when a flush fell short (errno tells why).
  bool Append(std::string_view bytes) {
    buffer_.append(bytes);
    return buffer_.size() < kPackFlushSize || Flush();
  }
  bool Flush() {
    if (!WriteAt(fd_, buffer_.data(), buffer_.size(), flushed_)) return false;
    flushed_ += static_cast<std::int64_t>(buffer_.size());
    buffer_.clear();
    return true;
  }
  // Writes the rest, the next free block and flushes the file to the disk.
  bool Finish() {
    return Flush() && WriteNextFreeBlock(fd_, flushed_) && SyncFile(fd_) && close(Release()) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  int Release() { return std::exchange(fd_, -1); }

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::int64_t flushed_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace

std::uint64_t (*MemoFreeDiskSpace)(int fd) = StatvfsFreeSpace;

std::unique_ptr<MemoFile> MemoFile::Open(const std::string& path, bool dbase4Texts) {
  ClearError();
  int fd = OpenFile(path, O_RDWR);
  if (fd < 0) {
    FailErrno("Unable to open memo file " + path);
    return nullptr;
  }
  std::unique_ptr<MemoFile> file(new MemoFile(path, fd, dbase4Texts));
  if (!file->RefreshSize()) {
    FailErrno("Unable to read the size of memo file " + path);
    return nullptr;
  }
  if (file->size_ < kBlockSize) {
    Fail(kErrMemoFile, "Memo file " + path + " is damaged: shorter than its header block");
    return nullptr;
  }
  if (dbase4Texts) {
    unsigned char sizeBytes[2];
    if (!ReadExactly(fd, sizeBytes, 2, 20)) {
      FailErrno("Reading memo file header of " + path, kErrMemoFile);
      return nullptr;
    }
    int blockSize = sizeBytes[0] | sizeBytes[1] << 8;
    if (blockSize != 0 && blockSize % 64 == 0) file->blockSize_ = blockSize;
  }
  return file;
}

MemoFile::MemoFile(std::string path, int fd, bool dbase4Texts)
    : path_(std::move(path)),
      fd_(fd),
      dbase4Texts_(dbase4Texts),
      tail_(kCacheBlockBytes),
      firstRead_(kFirstReadBytes) {
  cache_.Reset(kCacheBlockBytes, kCacheBytes);
}

MemoFile::~MemoFile() {
  if (!held_.empty()) Quietly([this] { WriteHeld(); });
  close(fd_);
}

bool MemoFile::RefreshSize() {
  struct stat info;
  if (fstat(fd_, &info) != 0) return false;
  size_ = info.st_size;
  return true;
}

bool MemoFile::LocateText(std::int32_t block, std::string_view action, std::int32_t recordNumber,
                          TextSpan& span) {
  if (!WriteHeld()) return false;
  std::int64_t start = static_cast<std::int64_t>(block) * blockSize_;
  if (block < 0 || start >= size_) {
    std::string message = std::string(action) + " " + path_ + ": block " + std::to_string(block);
    if (recordNumber > 0) message += " of record " + std::to_string(recordNumber);
    Fail(kErrMemoBlock, message + " lies beyond the end of the file");
    return false;
  }
  span = {start, size_};
  unsigned char head[8];
  if (dbase4Texts_ && size_ - start >= 8 && ReadExactly(fd_, head, 8, start) &&
      std::memcmp(head, kDbase4Signature, 4) == 0) {
    std::int64_t length = ReadLe32(head + 4);
    if (length < 8) {
      Fail(kErrMemoFile, std::string(action) + " " + path_ + ": the text at block " + std::to_string(block) +
                             " has a damaged length");
      return false;
    }
    span = {start + 8, std::min(size_, start + length)};
  }
  return true;
}

// Whole blocks are cached; the block that holds the end of the file is read anew every
// time (it is the one the next text changes), so a file that another program has cut
// short since reads as far as it goes now. A block after a cached one (a walk in file
// order) comes with the whole blocks after it that are not held, in one read.
bool MemoFile::Piece(std::int64_t offset, const char*& bytes, std::size_t& count) {
  const auto blockBytes = static_cast<std::int64_t>(kCacheBlockBytes);
  const auto block = static_cast<std::uint32_t>(offset / blockBytes);
  const std::int64_t blockStart = std::int64_t{block} * blockBytes;
  count = 0;
  std::uint8_t* held = cache_.Find(block);
  if (held == nullptr) {
    if (offset >= size_) return true;
    const std::int64_t wholeBlocks = size_ / blockBytes;
    if (block >= wholeBlocks) return ReadTail(offset, bytes, count);
    std::uint32_t blocks = 1;
    if (block > 0 && cache_.Find(block - 1) != nullptr) {
      while (blocks < kReadAheadBlocks && block + blocks < wholeBlocks &&
             cache_.Find(block + blocks) == nullptr)
        ++blocks;
    }
    iovec pieces[kReadAheadBlocks];
    for (std::uint32_t i = 0; i < blocks; ++i) pieces[i] = {cache_.Add(block + i), kCacheBlockBytes};
    const ssize_t got = ReadPiecesAt(fd_, std::span<const iovec>(pieces, blocks), blockStart);
    const std::uint32_t blocksRead = got < 0 ? 0 : static_cast<std::uint32_t>(got / blockBytes);
    for (std::uint32_t i = blocksRead; i < blocks; ++i) cache_.Drop(block + i);
    if (blocksRead == 0) {
      if (got >= 0) return true;  // cut short by another program: the text ends here
      FailErrno("Reading memo field in " + path_, kErrMemoFile);
      return false;
    }
    held = static_cast<std::uint8_t*>(pieces[0].iov_base);
  }
  bytes = reinterpret_cast<const char*>(held) + (offset - blockStart);
  count = static_cast<std::size_t>(blockBytes - (offset - blockStart));
  return true;
}

bool MemoFile::ReadTail(std::int64_t offset, const char*& bytes, std::size_t& count) {
  const auto blockBytes = static_cast<std::int64_t>(kCacheBlockBytes);
  const std::int64_t blockStart = offset / blockBytes * blockBytes;
  const ssize_t got = ReadAt(fd_, tail_.data(), static_cast<std::size_t>(size_ - blockStart), blockStart);
  if (got < 0) {
    FailErrno("Reading memo field in " + path_, kErrMemoFile);
    return false;
  }
  if (got <= offset - blockStart) return true;
  bytes = reinterpret_cast<const char*>(tail_.data()) + (offset - blockStart);
  count = static_cast<std::size_t>(got - (offset - blockStart));
  return true;
}

void MemoFile::ForgetCached(std::int64_t from, std::int64_t to) {
  const auto blockBytes = static_cast<std::int64_t>(kCacheBlockBytes);
  for (std::int64_t block = from / blockBytes; block * blockBytes < to; ++block)
    cache_.Drop(static_cast<std::uint32_t>(block));
}

// Texts read in file order share cached blocks; a text elsewhere, in no cached block,
// is read from its start, so a walk out of file order reads about what it uses.
template <typename Consume>
bool MemoFile::ScanText(const TextSpan& span, Consume&& consume) {
  std::int64_t offset = span.Start;
  const auto blockBytes = static_cast<std::int64_t>(kCacheBlockBytes);
  const bool afterLastText = offset >= lastTextEnd_ && offset - lastTextEnd_ < blockBytes;
  if (!afterLastText && cache_.Find(static_cast<std::uint32_t>(offset / blockBytes)) == nullptr) {
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(kFirstReadBytes, span.Limit - offset));
    const ssize_t got = ReadAt(fd_, firstRead_.data(), wanted, offset);
    if (got < 0) {
      FailErrno("Reading memo field in " + path_, kErrMemoFile);
      return false;
    }
    std::string_view bytes(reinterpret_cast<const char*>(firstRead_.data()), static_cast<std::size_t>(got));
    const std::size_t endMark = bytes.find(kEndMark);
    if (endMark != std::string_view::npos) {
      consume(bytes.substr(0, endMark));
      lastTextEnd_ = offset + static_cast<std::int64_t>(endMark) + 1;
      return true;
    }
    consume(bytes);
    if (static_cast<std::size_t>(got) < wanted) return true;  // cut short by another program
    offset += got;
  }
  for (; offset < span.Limit;) {
    const char* piece = nullptr;
    std::size_t count = 0;
    if (!Piece(offset, piece, count)) return false;
    if (count == 0) break;  // the file ended early: so does the text
    std::string_view bytes(piece,
                           static_cast<std::size_t>(std::min<std::int64_t>(count, span.Limit - offset)));
    std::size_t endMark = bytes.find(kEndMark);
    if (endMark != std::string_view::npos) {
      consume(bytes.substr(0, endMark));
      offset += static_cast<std::int64_t>(endMark) + 1;
      break;
    }
    consume(bytes);
    offset += static_cast<std::int64_t>(bytes.size());
  }
  lastTextEnd_ = offset;
  return true;
}

MemoLines MemoFile::ReadText(std::int32_t block, std::int32_t recordNumber) {
  MemoTextLines lines;
  if (!ReadText(block, recordNumber, lines)) return {};
  try {
    return lines.ToLines();
  } catch (const std::bad_alloc&) {
    Fail(kErrMemory, "Reading memo field in " + path_);
    return {};
  }
}

bool MemoFile::ReadText(std::int32_t block, std::int32_t recordNumber, MemoTextLines& lines) {
  ClearError();
  lines.Clear();
  if (block == 0) return true;
  try {
    TextSpan span;
    if (!LocateText(block, "Reading memo field in", recordNumber, span)) return false;
    MemoLineSplitter splitter(lines);
    if (!ScanText(span, [&](std::string_view bytes) { splitter.Feed(bytes); })) {
      lines.Clear();
      return false;
    }
    splitter.End();
    return true;
  } catch (const std::bad_alloc&) {
    lines.Clear();
    Fail(kErrMemory, "Reading memo field in " + path_);
    return false;
  }
}

std::int32_t MemoFile::WriteText(const std::vector<std::string>& lines) {
  MemoTextBuilder text;
  for (const std::string& line : lines) {
    text.Write(line);
    text.EndLine();
  }
  return WriteBuiltText(text);
}

std::int32_t MemoFile::WriteBuiltText(const MemoTextBuilder& text) {
  ClearError();
  MemoTextCheck check = text.Check();
  if (!check.Ok()) {
    Fail(kErrMemoText, "Writing memo field in " + path_ + ": " + DescribeMemoTextCheck(check));
    return 0;
  }
  // Stored size 1 + the lines with CR LF; below 4 means no line or one empty line.
  if (text.Body().size() + 1 < 4) return 0;
  return AppendStoredText(text.Body());
}

std::int32_t MemoFile::CopyFrom(MemoFile& source, std::int32_t block) {
  ClearError();
  if (block == 0) return 0;
  if (RefuseDbase4Writing()) return 0;
  try {
    TextSpan span;
    if (!source.LocateText(block, "Copying memo field from", 0, span)) return 0;
    std::string body;
    if (!source.ScanText(span, [&](std::string_view bytes) { body.append(bytes); })) return 0;
    return AppendStoredText(body);
  } catch (const std::bad_alloc&) {
    Fail(kErrMemory, "Copying memo field from " + source.path_);
    return 0;
  }
}

bool MemoFile::RefuseDbase4Writing() {
  if (!dbase4Texts_) return false;
  Fail(kErrMemoFile, "Memo file " + path_ + " belongs to a dBASE IV table; the kit only reads it");
  return true;
}

namespace {

constexpr const char* kNoRoom = "Not enough disk space to write memo field in ";

}  // namespace

std::int32_t MemoFile::AppendStoredText(std::string_view body) {
  if (RefuseDbase4Writing()) return 0;
  bool overNewEndMark = false;
  if (size_ == kNewFileSize) {
    char last = 0;
    overNewEndMark = ReadExactly(fd_, &last, 1, kBlockSize) && last == kEndMark;
  }
  std::int64_t writeFrom = overNewEndMark ? kBlockSize : size_;
  std::int64_t start = overNewEndMark ? kBlockSize : RoundUpToBlock(size_);
  if (start / kBlockSize > std::numeric_limits<std::int32_t>::max()) {
    Fail(kErrMemoFile, "Memo file " + path_ + " is full: no block number left for a new text");
    return 0;
  }
  auto gap = static_cast<std::size_t>(start - writeFrom);
  std::size_t total = gap + body.size() + 1;
  // The texts held already go first when this one would take them beyond the holding.
  if (!held_.empty() && held_.size() + total > holdBytes_ && !WriteHeld()) return 0;
  if (!HasRoomFor(total)) {
    Fail(kErrMemoDiskSpace, kNoRoom + path_);
    return 0;
  }
  static const char zeros[kBlockSize] = {};
  const bool alone = held_.empty();
  if (alone) heldFrom_ = writeFrom;
  held_.append(zeros, gap).append(body).push_back(kEndMark);
  size_ = writeFrom + static_cast<std::int64_t>(total);
  if (alone && held_.size() >= holdBytes_ && !WriteHeld()) {
    // A text written on its own is not stored when its write fails, as part of it may
    // have landed: the file's size says where the next one goes.
    held_.clear();
    RefreshSize();
    return 0;
  }
  return static_cast<std::int32_t>(start / kBlockSize);
}

bool MemoFile::HoldTexts(std::size_t bytes) {
  holdBytes_ = bytes;
  return bytes > 0 || WriteHeld();
}

bool MemoFile::WriteHeld() {
  if (held_.empty()) return true;
  const std::int64_t end = heldFrom_ + static_cast<std::int64_t>(held_.size());
  ForgetCached(0, 4);
  ForgetCached(heldFrom_, end);
  if (!WriteAt(fd_, held_.data(), held_.size(), heldFrom_)) {
    const int error = errno;
    roomKnown_ = false;
    // A disk that another program filled since the last answer: reported as the answer
    // asked now says.
    if (error == ENOSPC && !HasRoomFor(held_.size())) {
      Fail(kErrMemoDiskSpace, kNoRoom + path_);
      return false;
    }
    errno = error;
    FailErrno("Error writing memo file " + path_, kErrMemoFile);
    return false;
  }
  if (!WriteNextFreeBlock(fd_, end)) {
    FailErrno("Error writing memo file " + path_, kErrMemoFile);
    return false;
  }
  held_.clear();
  return true;
}

// Only while plenty of room is left is the last answer trusted; near a full disk every
// text asks, as the check is then what decides.
bool MemoFile::HasRoomFor(std::uint64_t bytes) {
  if (!roomKnown_ || roomLeft_ < bytes + kTrustedRoom) {
    roomLeft_ = MemoFreeDiskSpace(fd_);
    roomKnown_ = true;
    if (roomLeft_ < bytes) return false;
  }
  roomLeft_ -= bytes;
  return true;
}

std::vector<std::int32_t> MemoFile::WritePackedCopy(const std::string& targetPath,
                                                    const std::vector<std::int32_t>& blocks) {
  ClearError();
  if (RefuseDbase4Writing() || !WriteHeld()) return {};
  if (MemoFreeDiskSpace(fd_) < static_cast<std::uint64_t>(size_)) {
    Fail(kErrPackDiskSpace, "Not enough disk space to pack memo file " + path_);
    return {};
  }
  try {
    return CopyPacked(targetPath, blocks);
  } catch (const std::bad_alloc&) {
    Fail(kErrMemory, "Packing memo file " + path_);
    return {};
  }
}

std::vector<std::int32_t> MemoFile::CopyPacked(const std::string& targetPath,
                                               const std::vector<std::int32_t>& blocks) {
  struct stat info;
  PackedCopy copy(targetPath);
  if (fstat(fd_, &info) != 0 || !copy.Create(info.st_mode & 0777)) {
    FailErrno("Unable to create " + targetPath + " to pack memo file " + path_, kErrMemoFile);
    return {};
  }
  std::vector<std::int32_t> newBlocks;
  newBlocks.reserve(blocks.size());
  bool written = copy.Append(std::string(kBlockSize, '\0'));
  for (std::int32_t block : blocks) {
    if (!written) break;
    if (block == 0) {
      newBlocks.push_back(0);
      continue;
    }
    TextSpan span;
    if (!LocateText(block, "Packing memo file", 0, span)) return {};
    copy.PadToBlock();
    if (copy.Offset() / kBlockSize > std::numeric_limits<std::int32_t>::max()) {
      Fail(kErrMemoFile, "Packed copy of memo file " + path_ + " outgrows the block numbers");
      return {};
    }
    newBlocks.push_back(static_cast<std::int32_t>(copy.Offset() / kBlockSize));
    if (!ScanText(span, [&](std::string_view bytes) { written = written && copy.Append(bytes); })) return {};
    written = written && copy.Append(std::string_view(&kEndMark, 1));
  }
  if (!written || !copy.Append(std::string_view(&kEndMark, 1)) || !copy.Finish()) {
    std::string reason = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "";
    Fail(kErrMemoPackWrite, "Incomplete write packing memo file " + path_ + " into " + targetPath + reason);
    return {};
  }
  copy.Commit();
  return newBlocks;
}

}  // namespace kit
