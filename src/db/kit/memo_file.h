// MemoFile: one open memo file (.DBT) of a table. Reads a text as lines, stores new texts
// at the end (at once, or held in memory and written a batch at a time), copies texts
// between memo files and writes the packed copy that the table pack swaps in. New memo files are made by
// CreateMemoFile (memo_create.h).
//
// Memo file, dBase III as this kit writes it; 512-byte blocks numbered from 0:
//   offset  size  content
//   0       4     next free block = file size / 512 rounded up (32-bit little-endian)
//   4       16    zero
//   20      2     zero (a dBase IV file keeps its block size here)
//   22      10    zero
//   32      4     a counter that other tools keep; the kit leaves it as found (new and
//                 packed files hold 0)
//   36      476   zero
//   512     ...   the texts. Each starts at a block boundary (its first block number is
//                 what the table's memo field holds) and is its lines, each followed by
//                 CR LF, then one 0x1A. The last block of a text is not padded; the zero
//                 bytes up to the next boundary are written with the next text.
// A new file is the header block followed by one 0x1A (513 bytes); the first text is
// written from offset 512, over that end mark, and so starts at block 1.
// Texts in memo files of dBase IV tables (version 0x8B) may instead start with
//   0       4     FF FF 08 00
//   4       4     the length of the text including these 8 bytes (little-endian)
//   8       ...   the text
// and their block size is the one at header offset 20 (512 when that is 0).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/kit/block_cache.h"
#include "db/kit/memo_lines.h"

namespace kit {

// The free bytes on the drive of the open file `fd`; the largest value when it cannot
// be told. Writing a text and packing compare against it (the packed copy is written
// beside the memo file). Writing a text asks only when the texts written since the last
// answer have used up what it allowed, and again when a write finds the disk full. A
// plain function pointer so that tests can stand in a full disk.
extern std::uint64_t (*MemoFreeDiskSpace)(int fd);

class MemoFile {
 public:
  // Opens an existing memo file for reading and writing. `dbase4Texts` (the table's
  // version byte is 0x8B) makes texts that begin FF FF 08 00 read by their length, and
  // every write into the file refused. Fails under the error rule (errno when the file
  // cannot be opened, kErrMemoFile when it is shorter than its header); null on failure.
  static std::unique_ptr<MemoFile> Open(const std::string& path, bool dbase4Texts);
  // Writes what is held (see HoldTexts), reporting nothing, and closes the file.
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  const std::string& Path() const { return path_; }

  // The lines of the text starting at `block` (0: no text, no lines) under the line model
  // of memo_lines.h. `recordNumber` only names the record in the message of kErrMemoBlock,
  // which a block at or beyond the end of the file gives; kErrMemory when the lines do not
  // fit in memory. Returns no lines on failure.
  MemoLines ReadText(std::int32_t block, std::int32_t recordNumber);
  // The same into `lines`, reusing its room. False after failing (`lines` then empty).
  bool ReadText(std::int32_t block, std::int32_t recordNumber, MemoTextLines& lines);

  // Stores the lines as a new text at the end of the file and returns its first block;
  // 0, with nothing written, when the stored size (1 + each line's length + 2) is below 4
  // (no line, or one empty line). Refuses with kErrMemoText a text that CheckMemoText
  // faults, with kErrMemoDiskSpace when the drive lacks the room, with kErrMemoFile in a
  // dBase IV memo file; nothing is written then, and 0 is returned.
  std::int32_t WriteText(const std::vector<std::string>& lines);
  // The same for a text built line by line: stores the lines `text` has ended (a pending
  // line must be ended first) and refuses what text.Check() faults.
  std::int32_t WriteBuiltText(const MemoTextBuilder& text);

  // Copies the text at `block` of `source` (up to its 0x1A, or its end when it has none,
  // which then gets one) to the end of this file, placed as WriteText places a text, and
  // returns the new first block (0 for block 0). A dBase IV source text is copied as its
  // bytes with an end mark added. kErrMemoBlock for a source block beyond its file's end;
  // otherwise fails as WriteText does. Returns 0 on failure.
  std::int32_t CopyFrom(MemoFile& source, std::int32_t block);

  // Writes a packed copy of this file to `targetPath` (created or replaced, on the drive
  // of this file): a zeroed header, then the texts at `blocks` in the order given from
  // block 1 on, each starting at a block boundary and copied up to and including its 0x1A
  // (one is added where it lacks), then one 0x1A; at offset 0 the next free block (file
  // size / 512 rounded up). Returns the new block of each entry (0 stays 0). The copy is
  // flushed to the disk before returning; nothing is renamed. Fails with
  // kErrPackDiskSpace when the drive has less room than this file, kErrMemoBlock for a
  // block beyond the end, kErrMemoPackWrite when a write falls short, kErrMemoFile for a
  // dBase IV memo file, kErrMemory; the target is then removed and {} returned.
  std::vector<std::int32_t> WritePackedCopy(const std::string& targetPath,
                                            const std::vector<std::int32_t>& blocks);

  // Holding: while `bytes` is above 0, new texts are placed as at any other time but
  // kept in memory, up to about `bytes`, and written together (their blocks in one
  // write, then the header's next free block) when the next text would go beyond that,
  // by WriteHeld, and before anything reads the file. A text that cannot be held beside
  // the others because they cannot be written is refused with their write's error and
  // leaves them held. HoldTexts(0) writes what is held and ends holding. False after
  // failing (what is held stays held).
  bool HoldTexts(std::size_t bytes);
  // Writes the held texts, then the header. Errors as a text's write gives them
  // (kErrMemoDiskSpace when the drive has no room for them, else the system's error
  // or kErrMemoFile); the texts then stay held. True when nothing is held.
  bool WriteHeld();

 private:
  // Where the bytes of one stored text lie: from Start up to Limit at the most; the text
  // ends before that at its first 0x1A.
  struct TextSpan {
    std::int64_t Start = 0;
    std::int64_t Limit = 0;
  };

  MemoFile(std::string path, int fd, bool dbase4Texts);

  // Reads the file's size into size_; false (errno set) when the system cannot tell.
  bool RefreshSize();
  // The bytes of the file from `offset` on that one cached block holds (none at the end
  // of the file): a pointer and a count. False after failing on a read error.
  bool Piece(std::int64_t offset, const char*& bytes, std::size_t& count);
  // Piece for the last, partial block, read into tail_.
  bool ReadTail(std::int64_t offset, const char*& bytes, std::size_t& count);
  // Forgets the cached blocks that hold bytes from `from` to `to` (exclusive).
  void ForgetCached(std::int64_t from, std::int64_t to);
  // Whether the drive has room for `bytes` more, by the allowance of the last answer of
  // MemoFreeDiskSpace while it lasts, else by a new one.
  bool HasRoomFor(std::uint64_t bytes);
  // Finds the text at `block` (> 0 expected); fails with kErrMemoBlock when it lies at or
  // beyond the end ("<action> <file>: block N [of record R] lies beyond ..."), and with
  // kErrMemoFile for a damaged dBase IV length.
  bool LocateText(std::int32_t block, std::string_view action, std::int32_t recordNumber, TextSpan& span);
  // Hands the text's bytes (end mark excluded) to `consume` piece by piece; false after
  // failing on a read error.
  template <typename Consume>
  bool ScanText(const TextSpan& span, Consume&& consume);
  // Fails with kErrMemoFile when this is a dBase IV memo file, which the kit only reads.
  bool RefuseDbase4Writing();
  // Stores `body` (lines with CR LF) followed by one 0x1A as a new text at the end; its
  // first block, or 0 after failing.
  std::int32_t AppendStoredText(std::string_view body);
  // WritePackedCopy once the checks have passed.
  std::vector<std::int32_t> CopyPacked(const std::string& targetPath,
                                       const std::vector<std::int32_t>& blocks);

  std::string path_;
  int fd_;
  bool dbase4Texts_;
  int blockSize_ = 512;
  std::int64_t size_ = 0;           // kept up to date by the writes, so no text needs a stat call
  BlockCache cache_;                // whole blocks of kCacheBlockBytes, block b from b * kCacheBlockBytes
  std::vector<std::uint8_t> tail_;  // the last, partial block, read anew each time
  std::vector<std::uint8_t> firstRead_;  // the start of a text read out of file order
  std::int64_t lastTextEnd_ = std::numeric_limits<std::int32_t>::min();  // just after the last text scanned
  std::uint64_t roomLeft_ = 0;  // of the free space last reported, what the texts since left
  bool roomKnown_ = false;
  std::size_t holdBytes_ = 0;  // 0: every text written when stored
  std::string held_;           // the bytes of the held texts, from heldFrom_ on; size_ counts them
  std::int64_t heldFrom_ = 0;
};

}  // namespace kit
